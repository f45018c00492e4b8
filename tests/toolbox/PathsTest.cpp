// FileNameNoExt and GetSysDir.
#include "MyTools.h"

#include <gtest/gtest.h>

namespace {

TEST(FileNameNoExt, TakesTheNameAndDropsOnlyTheLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"c:\\Program Files\\Varnok\\ZELTRA\\Pavix.exe", "Pavix"},
        {"c:\\tmp\\setup.2.exe", "setup.2"},
        {"c:\\tmp\\README", "README"},
        {"c:\\a.b\\file", "file"},
        {"c:setup.exe", "setup"},
        {"SetupPavix.exe", "SetupPavix"},
        {"c:\\tmp\\", ""},
        {"c:\\tmp\\.profile", ""},
        {"", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(MyTools::FileNameNoExt(path), name) << path;
}

TEST(GetSysDir, AnswersTheSystemDirectoryWithoutTrailingSeparator) {
    char expected[MAX_PATH];
    const UINT length = ::GetSystemDirectoryA(expected, MAX_PATH);
    const std::string dir = MyTools::GetSysDir();
    EXPECT_EQ(dir, std::string(expected, length));
    ASSERT_GE(dir.size(), 3u);
    EXPECT_EQ(dir.substr(1, 2), ":\\");
    EXPECT_NE(dir.back(), '\\');
}

}  // namespace
