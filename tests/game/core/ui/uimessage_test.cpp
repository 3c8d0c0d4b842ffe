/*
 * Checks a static message bus that keeps an ordered list of handlers per message name and calls
 * them with an optional payload pointer. The dispatch tests add handlers that write to a log, send
 * a message and compare the whole log, so a wrong order, a repeat or a missing call shows in one
 * comparison. Removal works by building an equal handler, so the rest of the tests pin down what
 * makes two handlers equal and which ones cannot be built. The bus state is shared by the whole
 * process, so the fixture resets it around each test.
 */
#include "game/core/ui/UIMessage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using orvo::IUiMessageData;
using orvo::UIMessage;
using orvo::UIMessageName;

using Calls = std::vector<std::string>;

// Keeps a pointer to a log it does not own, so the log must outlive the receiver.
struct Receiver {
    Receiver(std::string id, Calls& calls) : id(std::move(id)), calls(&calls) {}
    void Handle(const IUiMessageData*) { calls->push_back(id); }
    void Other(const IUiMessageData*) { calls->push_back(id + ".Other"); }

    UIMessage::Handler Main() { return UIMessage::Handler::Of<&Receiver::Handle>(this); }

    std::string id;
    Calls* calls;
};

struct RewardList : IUiMessageData {
    int count = 0;
};

class UIMessageBus : public ::testing::Test {
protected:
    void SetUp() override { UIMessage::Reset(); }
    // Runs before the fixture's members are destroyed, so no handler made for a or b is left on
    // the bus after they are gone.
    void TearDown() override { UIMessage::Reset(); }

    // Clears the log first, so the result covers this one message, and returns a copy that later
    // sends cannot change.
    Calls Send(UIMessageName name = UIMessageName::ClothChangingClose) {
        calls.clear();
        UIMessage::Invoke(name, nullptr);
        return calls;
    }

    // Declared before a and b because both take its address when they are constructed.
    Calls calls;
    Receiver a{"A", calls};
    Receiver b{"B", calls};
};

TEST_F(UIMessageBus, MessageWithoutHandlersIsDropped) {
    EXPECT_TRUE(Send(UIMessageName::RewardItems).empty());
    EXPECT_FALSE(UIMessage::Contains(UIMessageName::RewardItems));
}

TEST_F(UIMessageBus, HandlersRunInOrderAndTheNameLeavesWithTheLastOne) {
    const auto name = UIMessageName::ClothChangingClose;
    UIMessage::Add(name, a.Main());
    UIMessage::Add(name, b.Main());
    EXPECT_EQ(Send(), (Calls{"A", "B"}));

    // A handler built afresh for the same receiver and method is the same handler.
    UIMessage::Remove(name, UIMessage::Handler::Of<&Receiver::Handle>(&a));
    EXPECT_EQ(Send(), (Calls{"B"}));

    UIMessage::Remove(name, b.Main());
    EXPECT_FALSE(UIMessage::Contains(name));
    EXPECT_TRUE(Send().empty());
}

TEST_F(UIMessageBus, AddedTwiceRunsTwiceAndRemoveTakesTheLastOccurrence) {
    const auto name = UIMessageName::SettingPaused;
    UIMessage::Add(name, a.Main());
    UIMessage::Add(name, b.Main());
    UIMessage::Add(name, a.Main());
    EXPECT_EQ(Send(name), (Calls{"A", "B", "A"}));

    UIMessage::Remove(name, a.Main());
    EXPECT_EQ(Send(name), (Calls{"A", "B"}));
}

TEST_F(UIMessageBus, RemovingAHandlerThatWasNotAddedChangesNothing) {
    const auto name = UIMessageName::RefreshOutfit;
    UIMessage::Add(name, a.Main());
    UIMessage::Remove(name, b.Main());                                      // other receiver
    UIMessage::Remove(name, UIMessage::Handler::Of<&Receiver::Other>(&a));  // other method
    // The key is the same address as the receiver of a.Main(), yet a keyed handler does not match
    // a method handler, so A stays.
    UIMessage::Remove(name, UIMessage::Handler::Keyed(&a, [](const IUiMessageData*) {}));
    UIMessage::Remove(UIMessageName::RefreshMakeup, a.Main());  // a name with no entry
    EXPECT_EQ(UIMessage::HandlerCount(name), 1u);
    EXPECT_FALSE(UIMessage::Contains(UIMessageName::RefreshMakeup));
    EXPECT_EQ(Send(name), (Calls{"A"}));
}

TEST_F(UIMessageBus, RemoveByNameDropsEveryHandlerOfThatNameOnly) {
    UIMessage::Add(UIMessageName::SettingPaused, a.Main());
    UIMessage::Add(UIMessageName::SettingPaused, b.Main());
    UIMessage::Add(UIMessageName::SettingPlaying, a.Main());
    UIMessage::Remove(UIMessageName::SettingPaused);
    UIMessage::Remove(UIMessageName::RefreshHaircut);  // absent: nothing happens
    EXPECT_FALSE(UIMessage::Contains(UIMessageName::SettingPaused));
    EXPECT_EQ(Send(UIMessageName::SettingPlaying), (Calls{"A"}));
}

TEST_F(UIMessageBus, InvokeRunsTheListAsItWasWhenItStarted) {
    const auto name = UIMessageName::ClothChangingClose;
    Receiver c{"C", calls};
    // Only the address of this variable matters: it is the key that lets the handler below be
    // named again from inside itself.
    int changerKey = 0;
    // The first handler removes B and itself, and adds C here and A under another name.
    UIMessage::Add(name, UIMessage::Handler::Keyed(&changerKey, [&](const IUiMessageData*) {
                       calls.push_back("changer");
                       UIMessage::Remove(name, b.Main());
                       // The empty lambda differs from the running one, but keyed handlers compare
                       // by key alone, so this removes the handler that is executing.
                       UIMessage::Remove(name, UIMessage::Handler::Keyed(&changerKey, [](const IUiMessageData*) {}));
                       UIMessage::Add(name, c.Main());
                       UIMessage::Add(UIMessageName::SettingPlaying, a.Main());
                   }));
    UIMessage::Add(name, b.Main());

    EXPECT_EQ(Send(name), (Calls{"changer", "B"}));  // B still runs; C waits for the next message
    EXPECT_EQ(Send(name), (Calls{"C"}));
    EXPECT_EQ(Send(UIMessageName::SettingPlaying), (Calls{"A"}));
}

TEST_F(UIMessageBus, PayloadReachesEveryHandlerAndNoneArrivesAsNone) {
    std::vector<const IUiMessageData*> received;
    std::vector<int> counts;
    UIMessage::Add(UIMessageName::RewardItems, UIMessage::Handler::Keyed(&received, [&](const IUiMessageData* data) {
                       received.push_back(data);
                       // A dynamic_cast of a null pointer gives null, so the second message adds
                       // to received but not to counts, which ends as {3}.
                       if (auto* list = dynamic_cast<const RewardList*>(data)) counts.push_back(list->count);
                   }));
    RewardList rewards;
    rewards.count = 3;
    UIMessage::Invoke(UIMessageName::RewardItems, &rewards);
    UIMessage::Invoke(UIMessageName::RewardItems);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0], &rewards);
    EXPECT_EQ(received[1], nullptr);
    EXPECT_EQ(counts, (std::vector<int>{3}));
}

TEST_F(UIMessageBus, HandlerIdentity) {
    int key = 0;
    const auto noop = [](const IUiMessageData*) {};
    EXPECT_EQ(UIMessage::Handler::Keyed(&key, noop), UIMessage::Handler::Keyed(&key, [](const IUiMessageData*) {}));
    EXPECT_FALSE(UIMessage::Handler::Keyed(&key, noop) == UIMessage::Handler::Keyed(&a, noop));
    EXPECT_FALSE(UIMessage::Handler::Keyed(&a, noop) == a.Main());
    EXPECT_FALSE(a.Main() == UIMessage::Handler::Of<&Receiver::Other>(&a));

    // A receiver that is not the first base of its class: built from either pointer, same handler.
    struct Padding {
        // The virtual destructor and the int give this base a size, which moves Receiver away from
        // the start of Derived.
        virtual ~Padding() = default;
        int unused = 0;
    };
    struct Derived : Padding, Receiver {
        using Receiver::Receiver;
    };
    Derived derived{"D", calls};
    Receiver* asBase = &derived;
    // Compared as void pointers because typed ones would be converted to a common type and come
    // out equal. Without this offset the check below would prove nothing.
    ASSERT_NE(static_cast<void*>(asBase), static_cast<void*>(&derived));
    EXPECT_EQ(UIMessage::Handler::Of<&Receiver::Handle>(&derived), UIMessage::Handler::Of<&Receiver::Handle>(asBase));
}

TEST_F(UIMessageBus, HandlersWithoutReceiverOrCallableAreRefused) {
    Receiver* none = nullptr;
    EXPECT_THROW(UIMessage::Handler::Of<&Receiver::Handle>(none), std::invalid_argument);
    EXPECT_THROW(UIMessage::Handler::Keyed(nullptr, [](const IUiMessageData*) {}), std::invalid_argument);
    // The key is valid here, so the refusal can only come from the empty callable.
    EXPECT_THROW(UIMessage::Handler::Keyed(&a, UIMessage::Callback{}), std::invalid_argument);
}

}  // namespace
