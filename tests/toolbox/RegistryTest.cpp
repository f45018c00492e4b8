// RegWriteString against the real (Wine) registry, under a test-only key.
#include "Handles.h"
#include "MyTools.h"
#include "support/CapturedRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kTestRoot = "Software\\VarnokSetupTests";

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        key_ = std::string(kTestRoot) + "\\" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str());
    }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kTestRoot); }

    struct Value {
        DWORD type = 0;
        std::string bytes;  // as stored, terminator included
    };
    Value Read(const std::string& key, const std::string& name) {
        Base::UniqueKey opened;
        Value value;
        if (::RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, opened.Put()) != ERROR_SUCCESS) return value;
        DWORD size = 0;
        if (::RegQueryValueExA(opened.Get(), name.c_str(), nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS) return value;
        value.bytes.resize(size);
        ::RegQueryValueExA(opened.Get(), name.c_str(), nullptr, &value.type, reinterpret_cast<BYTE*>(value.bytes.data()), &size);
        return value;
    }

    std::string key_;
};

TEST_F(RegistryTest, CreatesTheWholeKeyPathAndStoresAZeroTerminatedString) {
    const std::string deep = key_ + "\\Borland\\Locales";
    const std::pair<const char*, const char*> cases[] = {
        {"c:\\Program Files\\Varnok\\ZELTRA\\pavix.exe", "DLL"},  // a name with backslashes is one value
        {"empty", ""},
        {"", "default value"},
    };
    for (const auto& [name, data] : cases) {
        ASSERT_TRUE(MyTools::RegWriteString(deep, name, data)) << name;
        const Value stored = Read(deep, name);
        EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ)) << name;
        EXPECT_EQ(stored.bytes, std::string(data) + '\0') << name;
    }
    // The backslashes of the value name made no keys.
    Base::UniqueKey notAKey;
    EXPECT_NE(::RegOpenKeyExA(HKEY_CURRENT_USER, (deep + "\\c:").c_str(), 0, KEY_READ, notAKey.Put()), ERROR_SUCCESS);
}

TEST_F(RegistryTest, OverwritesAnExistingValueOfAnyType) {
    {
        Base::UniqueKey opened;
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, opened.Put(), nullptr),
                  ERROR_SUCCESS);
        const DWORD number = 7;
        ::RegSetValueExA(opened.Get(), "v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof number);
    }
    ASSERT_TRUE(MyTools::RegWriteString(key_, "v", "DLL"));
    const Value stored = Read(key_, "v");
    EXPECT_EQ(stored.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(stored.bytes, std::string("DLL") + '\0');
}

TEST_F(RegistryTest, AKeyThatCannotBeCreatedAnswersFalse) {
    // Key names are limited to 255 characters a level.
    EXPECT_FALSE(MyTools::RegWriteString(key_ + "\\" + std::string(300, 'k'), "v", "DLL"));
}

// The stored value as another program sees it: the system's own reg.exe, run the way
// `wine reg query` runs it.
TEST_F(RegistryTest, RegQuerySeesARegSzWithTheExactText) {
    const std::string text = "DLL with spaces";
    ASSERT_TRUE(MyTools::RegWriteString(key_, "c:\\x\\pavix.exe", text));

    const TestSupport::CapturedRun run = TestSupport::RunCaptured(
        "reg.exe query \"HKCU\\" + key_ + "\" /v \"c:\\x\\pavix.exe\"", std::chrono::seconds(30));
    EXPECT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_NE(run.output.find("c:\\x\\pavix.exe    REG_SZ    " + text), std::string::npos) << run.output;
}

}  // namespace
