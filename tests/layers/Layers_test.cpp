// The folders of src/ are layers: these checks read the sources and fail when a file reaches a layer it must
// not, so the rule is kept by the build and not by memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace tovrak {
namespace {

namespace fs = std::filesystem;

const fs::path Src = fs::path(TOVRAK_SOURCE_DIR) / "src";

struct Source {
    std::string path;  // relative to src/
    std::string text;
};

std::vector<Source> SourcesIn(const std::string& folder) {
    std::vector<Source> found;
    const fs::path dir = Src / folder;
    if (!fs::exists(dir)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        found.push_back({fs::relative(entry.path(), Src).generic_string(), text.str()});
    }
    return found;
}

// The folders of the project headers a source includes ("server" for #include "protocol/Commands.h").
std::vector<std::string> IncludedFolders(const std::string& text) {
    static const std::regex include(R"re(#include\s+"([A-Za-z0-9_]+)/[^"]+")re");
    std::vector<std::string> folders;
    for (std::sregex_iterator i(text.begin(), text.end(), include), end; i != end; ++i)
        folders.push_back((*i)[1].str());
    return folders;
}

TEST(Layers, EachFolderIncludesOnlyTheLayersItMay) {
    struct Rule {
        std::string folder;
        std::vector<std::string> forbidden;  // empty: every other folder of src/
    };
    const std::vector<Rule> rules = {
        {"platform", {}},
        {"videoctl", {}},
        {"table", {"server", "window", "app"}},
        // Below the window: what they need of the window goes through the client's seams.
        {"server", {"window", "app", "webengine"}},
        {"actions", {"window", "app", "webengine"}},
        {"chat", {"window", "app", "webengine"}},
        {"sound", {"window", "app", "webengine"}},
        {"props", {"window", "app", "webengine"}},
        {"autoplay", {"window", "app", "webengine"}},
        {"observer", {"window", "app", "webengine"}},
    };
    const std::vector<std::string> all = {"actions",  "app",      "autoplay",  "chat",   "client",
                                          "observer", "platform", "props",     "server", "sound",
                                          "table",    "videoctl", "webengine", "window"};
    for (const Rule& rule : rules) {
        const std::vector<std::string>& forbidden = rule.forbidden.empty() ? all : rule.forbidden;
        for (const Source& source : SourcesIn(rule.folder)) {
            for (const std::string& folder : IncludedFolders(source.text)) {
                if (folder == rule.folder) continue;
                const bool bad = std::find(forbidden.begin(), forbidden.end(), folder) != forbidden.end();
                EXPECT_FALSE(bad) << source.path << " includes a header of " << folder << "/";
            }
        }
    }
}

TEST(Layers, EffectsNeverReadTheReceivedFrame) {
    for (const std::string folder : {"actions", "chat", "sound", "table"})
        for (const Source& source : SourcesIn(folder)) {
            EXPECT_EQ(source.text.find("FrameBuffer"), std::string::npos)
                << source.path
                << " reads FrameBuffer; its branch decodes the frame and hands it typed values";
            EXPECT_EQ(source.text.find("RxCommand"), std::string::npos) << source.path << " reads RxCommand";
        }
}

TEST(Layers, TheDispatcherRoutesByCommandName) {
    static const std::regex numberedCase(R"re(case\s+[0-9])re");
    for (const Source& source : SourcesIn("server")) {
        if (source.path != "server/Dispatcher.cpp" && source.path != "server/CommandBranches.cpp") continue;
        EXPECT_FALSE(std::regex_search(source.text, numberedCase)) << source.path << " routes a bare number";
    }
}

}  // namespace
}  // namespace tovrak
