/*
 * Looks up texts through the library's fallback chain and checks which language, bundle and table
 * supply them. Some tests write small tables into a temporary folder or choose a language
 * globally; the fixture resets the choice and deletes the folder when it is destroyed. Two tests
 * locate a resource bundle, which lasts for the life of the process, so they do it in a child
 * process and hand back what they read through stderr.
 */
#include "Fendral/Helpers/LocalizedHelper.h"
#include "Fendral/PublicEntry.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fendral {
namespace {

namespace fs = std::filesystem;

std::string done(const LocalizationConfig& config = localizationConfig()) {
    return LocalizedHelper::getString("Fendral.Done", config, "Done");
}

class LocalizedHelperTest : public testing::Test {
protected:
    ~LocalizedHelperTest() override {
        resetLanguage();
        fs::remove_all(folder);
    }

    // An absolute languageFolder replaces the temporary folder, since that is how paths are
    // joined.
    void writeTable(const fs::path& languageFolder, const std::string& textForDone) const {
        fs::create_directories(folder / languageFolder);
        std::ofstream(folder / languageFolder / "FendralLocalizable.strings")
            << "\"Fendral.Done\" = \"" << textForDone << "\";\n";
    }

    const fs::path folder = fs::temp_directory_path() / ("fendral-texts-" + std::to_string(getpid()));
};

TEST_F(LocalizedHelperTest, EveryLanguageHasEveryText) {
    ASSERT_TRUE(Config::bundle());
    std::vector<std::string> keys;
    std::ifstream english(Config::bundle()->path() / "en.lproj/FendralLocalizable.strings");
    // Takes what stands between the first two quotes, so each line has to begin with a quoted key;
    // a blank line would make substr throw.
    for (std::string line; std::getline(english, line);)
        keys.push_back(line.substr(1, line.find('"', 1) - 1));
    ASSERT_EQ(keys.size(), 22u);

    for (const std::string& key : keys)
        EXPECT_EQ("Fendral." + LocalizedHelper::getString(key, "missing"), key);
    for (const char* code : {"de", "fr", "es", "pt", "ru", "ja", "zh-Hans"}) {
        chooseLanguage({code});
        EXPECT_NE(done(), "Done") << code;
        for (const std::string& key : keys)
            EXPECT_NE(LocalizedHelper::getString(key, "missing"), "missing") << code << ' ' << key;
    }
}

TEST_F(LocalizedHelperTest, AChosenLanguageWinsOverThePreferredOnes) {
    // No table serves the first language, and de-AT makes do with the one for de.
    Bundle::setPreferredLanguages({"tlh", "de-AT"});
    EXPECT_EQ(done(), "Fertig");
    chooseLanguage({"es"});
    EXPECT_EQ(done(), "Listo");
    resetLanguage();
    EXPECT_EQ(done(), "Fertig");
    chooseLanguage({"tlh"});
    EXPECT_EQ(done(), "Fertig");
}

TEST_F(LocalizedHelperTest, FallsBackStepByStep) {
    chooseLanguage({"de"});
    EXPECT_EQ(LocalizedHelper::getString("Fendral.Unknown", "Value"), "Value");
    EXPECT_EQ(LocalizedHelper::getString("Fendral.Unknown"), "Fendral.Unknown");

    LocalizationConfig config;
    config.bundle.reset();
    EXPECT_EQ(done(config), "Fertig");
    config.tableName = "Other";
    EXPECT_EQ(done(config), "Done");
}

TEST_F(LocalizedHelperTest, ALanguageCodeCannotLeadOutOfTheBundle) {
    writeTable("texts/en.lproj", "inside");
    writeTable("outside.lproj", "outside");
    LocalizationConfig config;
    config.bundle = Bundle::at(folder / "texts");

    // These codes lead to a table that does exist, so simply joining one to the bundle's path
    // would find it. The absolute path would even replace the bundle's.
    for (const fs::path& code : {fs::path("../outside"), fs::path("en.lproj/../../outside"), folder / "outside"}) {
        chooseLanguage({code});
        EXPECT_EQ(done(config), "inside") << code;
    }
}

// A located bundle cannot be taken back, so this runs in a process of its own.
using LocalizedHelperDeathTest = LocalizedHelperTest;
TEST_F(LocalizedHelperDeathTest, ALocatedBundleWinsAndOutlastsAFailedSearch) {
    const auto locate = [this] {
        writeTable("FendralResources.bundle/en.lproj", "located");
        LocalizedHelper::setBundle(*Bundle::at(folder));
        // The first call finds the bundle inside the folder; this one finds none inside the bundle
        // itself and must leave the earlier one in place.
        LocalizedHelper::setBundle(*Bundle::at(folder / "FendralResources.bundle"));
        std::cerr << done();
        // _Exit runs no destructors, so the folder has to be removed by hand.
        fs::remove_all(folder);
        std::_Exit(0);
    };
    EXPECT_EXIT(locate(), testing::ExitedWithCode(0), "located");
}

TEST_F(LocalizedHelperDeathTest, TheBundleBesideAHostsClassIsLocated) {
    const auto locate = [this] {
        const fs::path bundle = Bundle::main().path() / "FendralResources.bundle";
        writeTable(bundle / "en.lproj", "beside");
        std::cerr << done() << ',';
        locateResourceBundle(typeid(LocalizedHelperTest));
        std::cerr << done();
        fs::remove_all(bundle);
        std::_Exit(0);
    };
    EXPECT_EXIT(locate(), testing::ExitedWithCode(0), "Done,beside");
}

} // namespace
} // namespace fendral
