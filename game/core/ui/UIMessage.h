#pragma once
// The UI message bus: panels and scene components talk through named messages without references to
// each other.
//
// A sender names a message and passes a payload, or none (nullptr); every handler registered for that
// name runs at once, inside Invoke, in the order it was added. A message nobody handles is dropped.
// Receivers register when created and remove their handlers before they go away; removing is by
// identity, so a receiver rebuilds the same handler to remove it:
//     auto paused = UIMessage::Handler::Of<&AllTimelineController::PausedTimeline>(this);
//     UIMessage::Add(UIMessageName::SettingPaused, paused);     // when set up
//     UIMessage::Remove(UIMessageName::SettingPaused, UIMessage::Handler::Of<&AllTimelineController::PausedTimeline>(this));
//
// Invoke runs over the list as it was when Invoke started: handlers added meanwhile wait for the next
// message, and handlers removed meanwhile still run this once (their owners must therefore outlive the
// call; the engine destroys objects at the end of the frame). Main thread only.
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

namespace orvo {

// The messages. Only the names matter; the numbers are never stored or sent outside the process.
enum class UIMessageName : int {
    SettingPaused = 0,
    SettingPlaying = 1,
    RewardItems = 2,
    RefreshOutfit = 3,
    RefreshHaircut = 4,
    RefreshMakeup = 5,
    ClothChangingClose = 6,
    RefreshFacialDecor = 11,
};

// Marker base of message payloads; handlers dynamic_cast to the record they expect.
class IUiMessageData {
public:
    virtual ~IUiMessageData() = default;

protected:
    IUiMessageData() = default;
    IUiMessageData(const IUiMessageData&) = default;
    IUiMessageData& operator=(const IUiMessageData&) = default;
};

class UIMessage {
public:
    using Callback = std::function<void(const IUiMessageData*)>;

    // A callable with an identity. Two handlers are the same handler when they have the same receiver
    // and the same operation, however and whenever they were built.
    class Handler {
    public:
        // The member function `Method` (taking `const IUiMessageData*`) of `owner`. Throws
        // std::invalid_argument for a null owner, as Keyed does for a null key or an empty callback.
        template <auto Method, class T>
        static Handler Of(T* owner);
        // Any callable, identified by `key` alone (a receiver's address, or any address that stays
        // unique while the handler is registered).
        static Handler Keyed(const void* key, Callback callback);

        void operator()(const IUiMessageData* data) const { callback_(data); }
        // Compares identities only.
        bool operator==(const Handler& other) const { return owner_ == other.owner_ && method_ == other.method_; }

    private:
        Handler(const void* owner, const void* method, Callback callback);
        template <auto Method>
        static inline char methodTag = 0;  // one distinct address per member function

        const void* owner_;
        const void* method_;
        Callback callback_;
    };

    // ---- registration -------------------------------------------------------------------------
    // Appends `handler` to the list of `name`; a handler added twice runs twice.
    static void Add(UIMessageName name, Handler handler);
    // Removes the last occurrence of `handler` from the list of `name`, if any; an emptied list takes
    // the name out of the table.
    static void Remove(UIMessageName name, const Handler& handler);
    // Removes every handler of `name`.
    static void Remove(UIMessageName name);

    // ---- sending ------------------------------------------------------------------------------
    // Calls every handler of `name` with `data` (nullptr for none) before returning.
    static void Invoke(UIMessageName name, const IUiMessageData* data = nullptr);

    // ---- inspection and tests -----------------------------------------------------------------
    // The number of handlers registered for `name` (0 when the name is not in the table).
    static std::size_t HandlerCount(UIMessageName name);
    static bool Contains(UIMessageName name);
    // Empties the table, as in a fresh process.
    static void Reset();

private:
    // Lists are never changed in place: Add and Remove swap in a new list, so an Invoke in progress
    // keeps the one it started with by holding a reference, and Invoke itself never allocates.
    using HandlerList = std::shared_ptr<const std::vector<Handler>>;
    static inline std::map<UIMessageName, HandlerList> eventTable;
};

namespace detail {
template <class Member>
struct MemberClass;
template <class Class, class Type>
struct MemberClass<Type Class::*> {
    using type = Class;
};
}  // namespace detail

template <auto Method, class T>
UIMessage::Handler UIMessage::Handler::Of(T* owner) {
    static_assert(std::is_member_function_pointer_v<decltype(Method)>, "Of<&Type::Method>(object)");
    static_assert(std::is_invocable_v<decltype(Method), T*, const IUiMessageData*>,
                  "a handler takes one const IUiMessageData*");
    // The receiver is identified by the address of the class that declares the method, so a handler
    // built from a pointer to a derived class matches one built from a pointer to that base.
    using Class = typename detail::MemberClass<decltype(Method)>::type;
    const void* receiver = static_cast<const Class*>(owner);
    return Handler(receiver, &methodTag<Method>, [owner](const IUiMessageData* data) { (owner->*Method)(data); });
}

}  // namespace orvo
