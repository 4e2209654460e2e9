/*
 * Drives JniHost against a real Java host class and checks both directions: what the Java side
 * received, read from its static fields, and what came back as return values, log lines or button
 * presses. The fixture resets the Java fields and gathers log lines in a sink of its own. After
 * each test it also requires that no Java exception is pending and that the VM printed no JNI
 * warning. Presses travel from Java through the bound native method to the AlertViewDelegate whose
 * handle the alert carried.
 */
#include "JavaVmEnvironment.h"
#include "engine/base/Log.h"
#include "host/AlertViewDelegate.h"
#include "host/jni/JniHost.h"
#include "host/support/RecordingAlertDelegate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using Click = std::pair<int, int>;

namespace {

// The bridge against the full host class, with readers of the fields the class keeps.
class JniHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env = java_vm::env();
        ASSERT_NE(env, nullptr);
        hostClass = env->FindClass(JniHost::kHostClassName);
        ASSERT_NE(hostClass, nullptr);
        // The Java fields are static and the VM's output is shared by all tests, so both are
        // emptied here; otherwise counts and warnings of an earlier test would show up in this
        // one.
        callStaticVoid("reset");
        java_vm::takeOutput();
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    void TearDown() override
    {
        // The sink writes into this fixture, so it is put back before anything else, even when
        // SetUp stopped early and the return below is taken.
        engine::setLogSink(previousSink_);
        if (!env)
            return;
        EXPECT_FALSE(env->ExceptionCheck()) << "a Java exception was left pending";
        env->ExceptionClear();
        // With -Xcheck:jni the VM prints its complaints instead of failing the call, so this
        // search is what turns a misuse into a failed test.
        EXPECT_EQ(java_vm::takeOutput().find("WARNING"), std::string::npos) << "the VM found a misuse of JNI";
        env->DeleteLocalRef(hostClass);
    }

    void callStaticVoid(const char* name)
    {
        env->CallStaticVoidMethod(hostClass, env->GetStaticMethodID(hostClass, name, "()V"));
        ASSERT_FALSE(env->ExceptionCheck()) << name;
    }

    int intField(const char* name)
    {
        return env->GetStaticIntField(hostClass, env->GetStaticFieldID(hostClass, name, "I"));
    }

    // A String field of the host class as UTF-16 units, or nullopt for null.
    std::optional<std::u16string> stringField(const char* name)
    {
        auto value = static_cast<jstring>(
            env->GetStaticObjectField(hostClass, env->GetStaticFieldID(hostClass, name, "Ljava/lang/String;")));
        if (!value)
            return std::nullopt;
        const jchar* units = env->GetStringChars(value, nullptr);
        // The units have no promised closing zero, so the length comes from the string itself; a
        // zero inside the text is kept as well.
        std::u16string text(units, units + env->GetStringLength(value));
        env->ReleaseStringChars(value, units);
        env->DeleteLocalRef(value);
        return text;
    }

    // The user presses button `index` of the alert shown last; the host reports it natively.
    void pressAlertButton(int index)
    {
        env->CallStaticVoidMethod(hostClass, env->GetStaticMethodID(hostClass, "pressAlertButton", "(I)V"), index);
        ASSERT_FALSE(env->ExceptionCheck());
    }

    // Lets a test choose the handle freely, where pressAlertButton goes by the alert shown last.
    void reportPress(int handle, int tag, int index)
    {
        env->CallStaticVoidMethod(hostClass, env->GetStaticMethodID(hostClass, "reportPress", "(III)V"), handle, tag,
                                  index);
        ASSERT_FALSE(env->ExceptionCheck());
    }

    bool logged(const std::string& line) const
    {
        for (const std::string& each : logLines)
            if (each == line)
                return true;
        return false;
    }

    JNIEnv* env = nullptr;
    jclass hostClass = nullptr;
    // Built with the fixture, before SetUp installs the sink, so lines logged by its constructor
    // are not in logLines.
    JniHost host{java_vm::vm(), kLanguageJapanese};
    std::vector<std::string> logLines;

private:
    engine::LogSink previousSink_;
};

}  // namespace

TEST_F(JniHostTest, TheDatabasePathComesFromTheHostAndIsLoggedWithTheBridgesTag)
{
    ASSERT_TRUE(host.hasHostClass());
    EXPECT_EQ(host.getDatabasePath(), "/data/data/com.vantorel.tarnixpombi/databases/");
    EXPECT_EQ(intField("databasePathCalls"), 1);
    EXPECT_TRUE(logged("D/TarnixJni: getDatabasePath return /data/data/com.vantorel.tarnixpombi/databases/"));
}

TEST_F(JniHostTest, ALocalizedStringTakesTheIdAndDefaultAndCrossesAsUtf16)
{
    // The puzzle piece lies outside the basic plane: four bytes in UTF-8, but the pair D83E DDE9
    // in UTF-16. JNI's own modified UTF-8 would write that pair as six bytes, so this text shows
    // that the bridge does not depend on it.
    EXPECT_EQ(host.getLocalizeString(69, "Débutant 初級 🧩"), "#69 Débutant 初級 🧩");
    EXPECT_EQ(intField("lastStringId"), 69);
    EXPECT_EQ(stringField("lastDefaultText"), u"Débutant 初級 🧩");
    // An empty default reaches Java as an empty string and not as null, which leaves "#81 " with
    // its trailing space.
    EXPECT_EQ(host.getLocalizeString(81, ""), "#81 ");
    EXPECT_EQ(stringField("lastDefaultText"), u"");
}

TEST_F(JniHostTest, ANullOrThrowingAnswerIsAnEmptyTextWithNothingPending)
{
    EXPECT_EQ(host.getLocalizeString(0, "Beginner"), "");
    // The id arrived, so the empty result stems from the host's answer and not from a call that
    // was never made.
    EXPECT_EQ(intField("lastStringId"), 0) << "the host was asked";
    EXPECT_EQ(host.getLocalizeString(999, "Expert"), "");
    EXPECT_EQ(intField("lastStringId"), 999);
    // Most JNI calls are not allowed while an exception is pending, so the bridge has to clear it
    // before it returns; the call with id 72 below depends on that.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_TRUE(logged("D/TarnixJni: getLocalizeString threw an exception; cleared"));
    EXPECT_EQ(host.getLocalizeString(72, "Expert"), "#72 Expert") << "later calls still work";
}

TEST_F(JniHostTest, TheLanguageGoesToTheHostAndTheDeviceLanguageIsTheOneGiven)
{
    host.setCurrentLanguage("ja");
    host.setCurrentLanguage("en");
    // The field collects each language followed by a semicolon, so it shows the order of the calls
    // too.
    EXPECT_EQ(stringField("languages"), u"ja;en;");
    EXPECT_EQ(host.getDeviceLanguage(), kLanguageJapanese);
}

TEST_F(JniHostTest, AnAlertCarriesItsDelegatesHandleAndItsButtonsAndReportsPressesBack)
{
    RecordingAlertDelegate delegate;
    // The first button has index 0 and the others follow from 1, so the press of 2 below is
    // "Later".
    host.alertView(&delegate, 4097, "Reset", "Reset all statistics?", "Yes", {"No", "Later"});
    EXPECT_EQ(intField("alertCalls"), 1);
    EXPECT_EQ(intField("alertHandle"), delegate.alertHandle());
    EXPECT_EQ(intField("alertTag"), 4097);
    EXPECT_EQ(stringField("alertTitle"), u"Reset");
    EXPECT_EQ(stringField("alertMessage"), u"Reset all statistics?");
    EXPECT_EQ(stringField("alertFirstButton"), u"Yes");
    EXPECT_EQ(stringField("alertOtherButtons"), u"No\nLater\n");

    pressAlertButton(0);
    pressAlertButton(2);
    EXPECT_EQ(delegate.clicks, (std::vector<Click>{{4097, 0}, {4097, 2}}));
}

TEST_F(JniHostTest, AnAlertWithoutFurtherButtonsOrDelegateSendsAnEmptyTextAndHandleZero)
{
    host.alertView(nullptr, 1, "Note", "", "OK", {});
    EXPECT_EQ(intField("alertHandle"), 0);
    EXPECT_EQ(stringField("alertMessage"), u"");
    EXPECT_EQ(stringField("alertOtherButtons"), u"");
    // Handle 0 names no delegate, so this press has nobody to reach; the helper checks that it
    // raises no Java exception.
    pressAlertButton(0);
}

TEST_F(JniHostTest, FurtherButtonsThatDoNotFitAreLeftOutWhole)
{
    RecordingAlertDelegate delegate;
    // Each title takes 101 bytes with its newline. Two make 202, and a third would make 303, past
    // the 255 the text may hold.
    std::string long100(100, 'b');
    host.alertView(&delegate, 4103, "Next", "Go on?", "Yes", {long100, long100, long100});
    std::u16string kept = std::u16string(100, u'b') + u"\n" + std::u16string(100, u'b') + u"\n";
    EXPECT_EQ(stringField("alertOtherButtons"), kept);
}

TEST_F(JniHostTest, APressForAGoneOrUnknownDelegateReachesNobody)
{
    RecordingAlertDelegate staying;
    auto leaving = std::make_unique<RecordingAlertDelegate>();
    host.alertView(leaving.get(), 4106, "Undo", "Undo the move?", "Yes", {"No"});
    // The alert holds the handle and not the delegate, so the press below finds no entry instead
    // of freed memory.
    leaving.reset();
    pressAlertButton(1);
    reportPress(0, 4106, 1);
    reportPress(staying.alertHandle() + 1000, 4106, 1);
    EXPECT_TRUE(staying.clicks.empty());
    // A press with a valid handle gets through, which shows that the silence above was not due to
    // a broken route.
    reportPress(staying.alertHandle(), 4106, 1);
    EXPECT_EQ(staying.clicks, (std::vector<Click>{{4106, 1}}));
}

TEST_F(JniHostTest, AnInterstitialIsAskedForOnce)
{
    host.showInterstitial();
    EXPECT_EQ(intField("interstitials"), 1);
}

TEST_F(JniHostTest, AnArrivedAdvertisementIsAccepted)
{
    jclass ads = env->FindClass("com/vantorel/tarnix/ads/AdsManager");
    ASSERT_NE(ads, nullptr);
    env->CallStaticVoidMethod(ads, env->GetStaticMethodID(ads, "adArrived", "()V"));
    // Calling a native method that has no function bound throws UnsatisfiedLinkError, which would
    // be pending here.
    EXPECT_FALSE(env->ExceptionCheck()) << "the native method is not bound";
    env->ExceptionClear();
    env->DeleteLocalRef(ads);
}

// Each call made the way the host lacks it: no such name, another signature, an instance method.
TEST_F(JniHostTest, AHostClassWithoutTheMethodsMakesEveryCallDoNothing)
{
    jclass bare = java_vm::loadBareHostClass();
    ASSERT_NE(bare, nullptr);
    JniHost bareHost(java_vm::vm(), bare);
    RecordingAlertDelegate delegate;
    EXPECT_EQ(bareHost.getDatabasePath(), "");
    EXPECT_EQ(bareHost.getLocalizeString(69, "Beginner"), "");
    bareHost.setCurrentLanguage("en");
    bareHost.alertView(&delegate, 1001, "Exit", "Leave?", "Yes", {"No"});
    bareHost.showInterstitial();
    EXPECT_FALSE(env->ExceptionCheck());
    // The counter stays at 0, so none of the near matches in the bare class was called by mistake.
    EXPECT_EQ(env->GetStaticIntField(bare, env->GetStaticFieldID(bare, "calls", "I")), 0);
    EXPECT_TRUE(logged("D/TarnixJni: host class has no static method getDatabasePath()Ljava/lang/String;"));
    EXPECT_TRUE(logged("D/TarnixJni: host class has no static method showInterstitial()V"));
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("getDatabasePath return"), std::string::npos) << line;
    EXPECT_EQ(stringField("languages"), u"") << "the full host class heard nothing";
    env->DeleteLocalRef(bare);
}
