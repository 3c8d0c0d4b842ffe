#pragma once
// Sequencer: runs the sequence of the line that a conversation shows, on game time.
//
// When a line shows, its sequence text is parsed (SequenceParser.h) and each command starts once the
// line has shown for the command's "@seconds" (commands at 0 start as the line shows). Commands are found
// by name in the registry: the stock ones below, plus the game's own (registered by name at start-up).
// The sequence has ended when every command has started and every lasting command (Delay) is done. The
// line's end (continue, stop, the conversation's end) stops the sequence: commands not yet started never
// run, running ones are told to stop.
//
// Stock commands (arguments are object names as the scene names them):
//   PlayDirector(name)      Play the director on the active object of that name.
//   PauseDirector(name)     Pause it.
//   ResumeDirector(name)    Resume it from a pause.
//   SetActive(name[, true|false])   Activate (default) or deactivate the first object of that name,
//                           inactive objects included.
//   Delay(seconds)          Lasts that many seconds of game time (keeps the sequence running).
//   Continue()              Continues the conversation, as a tap on the line would (in the frame loop,
//                           so at the earliest one frame after the line showed).
// Faults never stop a line: a sequence that does not parse runs nothing, an unknown command or a bad
// argument is skipped; each is logged as an error naming the line ("Tessaron / Tessaron Ep01 / entry 1").
//
// Main thread only. Advancing a waiting sequence does not allocate.
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/dialogue/SequenceParser.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Sequencer;

// What a command gets when it starts: its arguments and the line it runs for.
class SequencerCommandContext {
public:
    SequencerCommandContext(Sequencer& sequencer, const SequenceCommand& command) : sequencer_(&sequencer), command_(&command) {}

    std::string_view name() const { return command_->name; }
    std::span<const std::string> arguments() const { return command_->arguments; }
    // Argument `index`; empty when the command has fewer.
    std::string_view Argument(std::size_t index) const;
    // The line's speaker and listener objects (empty handles when the conversation was given none).
    Handle<Object> speaker() const;
    Handle<Object> listener() const;
    // The line, for messages: "<database> / <conversation> / entry <id>".
    std::string_view where() const;
    // Logs an error "Sequencer: <name>(...) in <where>: <what>".
    void LogError(std::string_view what) const;
    // Asks the conversation to continue past the line (taken up in the frame loop).
    void RequestContinue() const;

private:
    Sequencer* sequencer_;
    const SequenceCommand* command_;
};

// A command that lasts: started once, then updated each frame of the line until it says it is done.
class SequencerCommand {
public:
    virtual ~SequencerCommand() = default;
    // True when the command is done at once.
    virtual bool Start(const SequencerCommandContext& context) = 0;
    // Each frame after the start, with the frame's game seconds; true once done.
    virtual bool Update(float /*gameDeltaSeconds*/) { return true; }
    // The line ended while the command ran.
    virtual void Stop() {}
};

// Commands by name. Registering a name again replaces its command (the game may replace a stock one).
class SequencerCommandRegistry {
public:
    // Done as soon as it runs (most commands: SetActive, PlayDirector).
    using Action = std::function<void(const SequencerCommandContext&)>;
    // Makes a fresh lasting command for each use.
    using Factory = std::function<std::unique_ptr<SequencerCommand>()>;

    void RegisterAction(std::string name, Action action);
    void RegisterLasting(std::string name, Factory factory);
    void Unregister(std::string_view name);
    bool Contains(std::string_view name) const;

    struct Entry {
        Action action;
        Factory factory;
    };
    // nullptr for an unknown name.
    const Entry* Find(std::string_view name) const;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

class Sequencer {
public:
    // With the stock commands registered.
    Sequencer();
    Sequencer(const Sequencer&) = delete;
    Sequencer& operator=(const Sequencer&) = delete;
    ~Sequencer();

    // ---- commands ------------------------------------------------------------------------------
    SequencerCommandRegistry& commands() { return commands_; }

    // ---- one line's sequence -------------------------------------------------------------------
    // Stops the current sequence, then parses `text` and starts the commands due at 0. False when the
    // text does not parse (logged with `where`): nothing runs and the sequence has ended.
    bool Play(std::string_view text, std::string where, Handle<Object> speaker, Handle<Object> listener);
    // Moves the sequence's clock by game seconds: starts the commands now due, updates the lasting ones.
    void Advance(float gameDeltaSeconds);
    // Ends the sequence: running commands are stopped, the others dropped.
    void Stop();

    // ---- state ---------------------------------------------------------------------------------
    // Commands left to start or still running.
    bool IsPlaying() const;
    // Seconds of game time since Play.
    double elapsed() const { return elapsed_; }
    // True once after a Continue() command ran (clears the request).
    bool TakeContinueRequest();

private:
    friend class SequencerCommandContext;

    struct Scheduled {
        bool started = false;
        std::unique_ptr<SequencerCommand> running;  // a lasting command not yet done
    };
    void StartDue();
    void StartCommand(std::size_t index);

    SequencerCommandRegistry commands_;
    std::vector<SequenceCommand> parsed_;
    std::vector<Scheduled> scheduled_;  // parallel to parsed_
    std::string where_;
    std::string parseError_;
    Handle<Object> speaker_;
    Handle<Object> listener_;
    double elapsed_ = 0;
    std::size_t pending_ = 0;  // commands not yet started
    std::size_t running_ = 0;  // lasting commands not yet done
    bool continueRequested_ = false;
    unsigned generation_ = 0;  // bumped by Play and Stop: a loop notices its sequence was replaced
};

}  // namespace engine
