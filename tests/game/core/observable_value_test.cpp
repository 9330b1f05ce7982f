/*
 * Checks a value that tells its subscribers when it changes, and the handler type by which
 * subscribers are added and removed. A handler is compared by receiver and operation, so a
 * subscription can be removed with a newly made equal handler. Most tests subscribe recorders,
 * assign values and compare the shared list of entries, which shows who was told and in what
 * order. The later tests let handlers remove others, destroy the value or throw while a change is
 * being announced.
 */
#include "game/core/observable_value.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/log.h"

namespace game {
namespace {

enum class Tongue { English = 0, Deutsch = 3 };

// A subscriber that records what it was told, the way a text label follows the language.
struct Recorder {
    // Not owned, and it must be set before any of the methods run, since they dereference it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    std::string name;

    void Refresh() { log->push_back(name); }
    // Drops the fraction to keep the expected texts short: 2.0 is written as "=2".
    void Take(float value) { log->push_back(name + "=" + std::to_string(static_cast<int>(value))); }
    void TakeInt(int value) { log->push_back(name + "=" + std::to_string(value)); }
    void Peek() const { log->push_back(name + " peek"); }
};

// Shared by the whole file, so a test must set it to zero before counting.
int freeCalls = 0;
void CountFree() {
    ++freeCalls;
}
void OtherFree() {}

TEST(HandlerTest, EqualWhenSameOperationOnSameReceiver) {
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
    using Plain = Handler<>;
    EXPECT_EQ(Plain(&a, &Recorder::Refresh), Plain(&a, &Recorder::Refresh));
    EXPECT_NE(Plain(&a, &Recorder::Refresh), Plain(&b, &Recorder::Refresh));
    // The two operations differ in constness, yet both fit the same handler type and can be
    // compared.
    EXPECT_NE(Plain(&a, &Recorder::Refresh), Plain(&a, &Recorder::Peek));
    EXPECT_EQ(Plain(&CountFree), Plain(&CountFree));
    EXPECT_NE(Plain(&CountFree), Plain(&OtherFree));
    EXPECT_NE(Plain(&CountFree), Plain(&a, &Recorder::Refresh));
    EXPECT_EQ(Plain(), Plain());

    EXPECT_FALSE(Plain());
    // A null receiver or a null function makes a handler empty, just like one built from nothing.
    EXPECT_FALSE(Plain(static_cast<Recorder*>(nullptr), &Recorder::Refresh));
    EXPECT_FALSE(Plain(static_cast<void (*)()>(nullptr)));
    EXPECT_TRUE(Plain(&a, &Recorder::Refresh));
}

TEST(HandlerTest, CallsThroughBaseAndConstMembers) {
    struct Base {
        int hits = 0;
        virtual ~Base() = default;
        virtual void Hit() { hits += 1; }
    };
    struct Derived : Base {
        void Hit() override { hits += 10; }
    };
    Derived derived;
    const Handler<> viaBase(&derived, &Base::Hit);
    viaBase();
    // The result is 10 and not 1, because calling through a pointer to the base member still
    // reaches the override.
    EXPECT_EQ(derived.hits, 10);
    // The receiver is compared as the class that declares the operation, so passing a derived or a
    // base pointer makes no difference.
    EXPECT_EQ(viaBase, (Handler<>(static_cast<Base*>(&derived), &Base::Hit)));

    std::vector<std::string> log;
    const Recorder recorder{&log, "r"};
    Handler<>(&recorder, &Recorder::Peek)();
    EXPECT_EQ(log, std::vector<std::string>{"r peek"});
}

class ObservableValueTest : public ::testing::Test {
protected:
    // All recorders write to this one list, so the order among subscribers can be checked too.
    std::vector<std::string> log;
    Recorder a{&log, "a"};
    Recorder b{&log, "b"};
    Recorder c{&log, "c"};
};

TEST_F(ObservableValueTest, NotifiesOncePerChangeAndNeverForAnEqualValue) {
    ObservableValue<float> hp(0.0f);
    hp.OnChanged.Add({&a, &Recorder::Refresh});
    hp.Value(0.0f);
    EXPECT_TRUE(log.empty());
    hp.Value(5.0f);
    hp.Value(5.0f);
    hp.Value(7.0f);
    // There are two entries for four assignments: only the steps from 0 to 5 and from 5 to 7 are
    // changes.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(hp.Value(), 7.0f);
}

TEST_F(ObservableValueTest, NanToNanAndZeroToNegativeZeroAreNoChange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ObservableValue<float> hp(nan);
    hp.OnChanged.Add({&a, &Recorder::Refresh});
    // NaN never equals itself under the usual comparison, so without special treatment this would
    // count as a change each time.
    hp.Value(nan);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(std::isnan(hp.Value()));

    ObservableValue<float> zero(0.0f);
    zero.OnChanged.Add({&a, &Recorder::Refresh});
    zero.Value(-0.0f);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(std::signbit(zero.Value())) << "-0 must not be stored";

    // Going from a number to NaN is still a change.
    zero.Value(nan);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(ObservableValueTest, ValueHandlersWinOverPlainOnes) {
    ObservableValue<float> hp(1.0f);
    hp.OnChanged.Add({&a, &Recorder::Refresh});
    hp.OnValueChanged.Add({&b, &Recorder::Take});
    hp.OnValueChanged.Add({&c, &Recorder::Take});
    hp.Value(2.0f);
    // While there are value handlers, the plain one is passed over. They run in the order in which
    // they were added.
    EXPECT_EQ(log, (std::vector<std::string>{"b=2", "c=2"}));

    log.clear();
    hp.OnValueChanged.Remove({&b, &Recorder::Take});
    hp.OnValueChanged.Remove({&c, &Recorder::Take});
    // With the value handlers gone, the plain one is called again.
    hp.Value(3.0f);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST_F(ObservableValueTest, HandlersSeeTheNewValue) {
    ObservableValue<Tongue> language(Tongue::English);
    Tongue seen = Tongue::English;
    struct Reader {
        ObservableValue<Tongue>* value;
        Tongue* seen;
        void Read() { *seen = value->Value(); }
    } reader{&language, &seen};
    language.OnChanged.Add({&reader, &Reader::Read});
    // The value is stored before the handlers run, so one that reads it back gets the new one.
    language.Value(Tongue::Deutsch);
    EXPECT_EQ(seen, Tongue::Deutsch);
}

TEST_F(ObservableValueTest, RemovalByAnEqualHandler) {
    ObservableValue<int> value(0);
    value.OnChanged.Add({&a, &Recorder::Refresh});
    value.OnChanged.Add({&b, &Recorder::Refresh});
    value.OnChanged.Add({&a, &Recorder::Refresh});
    EXPECT_EQ(value.OnChanged.Count(), 3u);

    // A freshly made handler for the same receiver and operation takes out the latest one.
    value.OnChanged.Remove(Handler<>(&a, &Recorder::Refresh));
    value.Value(1);
    // The handlers were a, b, a. Taking out the latest leaves a, b, whereas taking out the first
    // would have left b, a.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));

    // Not subscribed: nothing happens.
    value.OnChanged.Remove(Handler<>(&c, &Recorder::Refresh));
    // The receiver is subscribed, but with another operation, so nothing matches.
    value.OnChanged.Remove(Handler<>(&a, &Recorder::Peek));
    EXPECT_EQ(value.OnChanged.Count(), 2u);

    freeCalls = 0;
    value.OnChanged.Add(&CountFree);
    value.OnChanged.Remove(&CountFree);
    value.Value(2);
    EXPECT_EQ(freeCalls, 0);
}

TEST_F(ObservableValueTest, RemovalDuringNotificationIsSafe) {
    ObservableValue<int> value(0);
    struct Remover {
        ObservableValue<int>* value;
        Handler<> target;
        std::vector<std::string>* log;
        void Run() {
            log->push_back("remover");
            value->OnChanged.Remove(target);
            value->OnChanged.Remove(Handler<>(this, &Remover::Run));
        }
    } remover{&value, Handler<>(&b, &Recorder::Refresh), &log};
    value.OnChanged.Add({&remover, &Remover::Run});
    value.OnChanged.Add({&b, &Recorder::Refresh});
    value.OnChanged.Add({&c, &Recorder::Refresh});

    // The change that is running finishes over the handlers it started with.
    value.Value(1);
    // The handler b is told once more although it was removed a moment before. A receiver must
    // therefore stay alive until the running change is over.
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "b", "c"}));
    log.clear();
    value.Value(2);
    EXPECT_EQ(log, std::vector<std::string>{"c"});
}

TEST_F(ObservableValueTest, HandlerMayDestroyTheValue) {
    auto value = std::make_unique<ObservableValue<int>>(0);
    struct Killer {
        std::unique_ptr<ObservableValue<int>>* owner;
        // Destroys the value while its own assignment is still running. The next handler is
        // nevertheless called with 4, so the announcement must not rely on the object after this.
        void Run(int) { owner->reset(); }
    } killer{&value};
    value->OnValueChanged.Add({&killer, &Killer::Run});
    value->OnValueChanged.Add({&a, &Recorder::TakeInt});
    value->Value(4);
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(log, std::vector<std::string>{"a=4"});
}

TEST_F(ObservableValueTest, AFailingHandlerIsLoggedAndTheOthersStillHear) {
    engine::LogCapture capture;
    ObservableValue<int> value(0);
    struct Thrower {
        void Run(int) { throw std::runtime_error("no"); }
    } thrower;
    value.OnValueChanged.Add({&thrower, &Thrower::Run});
    value.OnValueChanged.Add({&a, &Recorder::TakeInt});
    value.Value(3);
    // The exception stops at the failing handler: it reaches neither the later ones nor the code
    // that assigned the value.
    EXPECT_EQ(log, std::vector<std::string>{"a=3"});
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "A value change handler failed: no"), 1u);
}

TEST_F(ObservableValueTest, EmptyHandlerIsRefusedWithAnError) {
    engine::LogCapture capture;
    ObservableValue<int> value(0);
    value.OnChanged.Add(Handler<>());
    // A null receiver is refused at the time of adding, so it can never be called later.
    value.OnChanged.Add(Handler<>(static_cast<Recorder*>(nullptr), &Recorder::Refresh));
    EXPECT_EQ(value.OnChanged.Count(), 0u);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "HandlerList.Add: empty handler ignored"), 2u);
    // Assigning with no subscribers at all must simply work.
    value.Value(1);
}

}  // namespace
}  // namespace game
