#pragma once
// SequenceParser: reads the sequence text of a dialogue entry into timed commands.
//
// A sequence is a list of commands separated by semicolons:
//     SetTimelineActor(ActorHolder, Leo); PlayDirector(Ep01 Branch A)@1.5; Delay(2); Continue()@2
// Grammar (whitespace, line breaks included, may stand between any two tokens):
//     sequence = [command] { ";" [command] }
//     command  = name "(" [argument { "," argument }] ")" [ "@" seconds ]
//     name     = a letter or "_", then letters, digits or "_"          (compared case-sensitively)
//     argument = quoted | bare
//     quoted   = '"' any characters but '"' '"'                          (kept exactly, commas included)
//     bare     = any characters but , ( ) ; " @, with surrounding whitespace trimmed (may be empty)
//     seconds  = digits [ "." digits ]                                  (from the line's start; default 0)
// "Cmd()" and "Cmd( )" have no argument; "Cmd(a, )" has two, the second empty. Empty commands (";;", a
// trailing ";") are allowed. Any other text is an error: the whole sequence is refused, so a line never
// runs half of a misspelt sequence.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One command of a sequence, as written.
struct SequenceCommand {
    std::string name;
    std::vector<std::string> arguments;
    double time = 0;  // seconds of game time from the moment the line shows
};

class SequenceParser {
public:
    // Parses `text` into `commands` (cleared first; its capacity is reused). On an error, returns false,
    // leaves `commands` empty and puts a message naming the column (1-based) into `error`.
    static bool Parse(std::string_view text, std::vector<SequenceCommand>& commands, std::string& error);
};

}  // namespace engine
