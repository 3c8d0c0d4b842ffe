#pragma once
// Whether the automated choice tester of the developer tools is running.
//
// The end-of-episode screen reads it: while the tester runs, the screen skips its first-time tutorial
// and presses its own collect button as soon as its entrance ends. The developer tools own the tester
// and set this flag when it starts and stops; until they do, it reads false. Not saved: the tester ends
// with the process.
namespace orvo {

struct AutomatedTestingFlag {
    static inline bool isTesting = false;
};

}  // namespace orvo
