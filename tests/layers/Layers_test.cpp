// The layer rules of src/: the order comes from the table in src/README.md, and these checks fail when a
// source reaches a layer above its own, closes an include cycle, or touches the frame or client too low.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tovrak {
namespace {

namespace fs = std::filesystem;

// The video library is its own build target, so it has no place in the client's layer table.
const std::string Videoctl = "videoctl";

// Both maps are sorted, so Check meets files in path order and lower_bound("table/") finds the
// first file of a folder. The text sits in memory, so a test can copy a tree and plant lines
// without touching the disk.
struct Tree {
    std::map<std::string, std::string> files;  // path under src/ with '/' separators -> text
    std::set<std::string> folders;             // the folders directly under src/
};

// Tags a violation so that one Check run can serve a separate test for every rule.
enum class Rule { Table, Include, Videoctl, Cycle, FrameRead, ClientReach };

struct Violation {
    Rule rule;
    std::string text;
};

// The part before the first slash, however deep the path: "window/MainForm.h" gives "window", and
// a file lying directly in src/ gives an empty string, which Check reports.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Every row whose second cell is one backticked folder ("`app/`") is the next layer down; the README's
// prose and other tables never have that shape.
std::vector<std::string> ParseLayerOrder(const std::string& readme) {
    // The closing backtick must follow the slash and the cell must end right after it, so
    // `client/Traps.h` and a cell listing `sound/`, `platform/` both fail to match. The first cell
    // may hold anything but a bar, so repeated names there do no harm.
    static const std::regex row(R"re(^\s*\|[^|]*\|\s*`([^`/|]+)/`\s*\|)re");
    std::vector<std::string> order;
    std::istringstream lines(readme);
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, match, row)) order.push_back(match[1].str());
    return order;
}

// The file under src/ an include line names, found as the compiler finds it with src/ as the include root;
// empty for anything that is not ours (Qt, the standard library, SDL).
std::string IncludedFile(const Tree& tree, const std::string& from, const std::string& line) {
    // Blanks around the '#' are accepted, as in "#  include". The '#' must be the first thing on
    // the line, so an include behind // is not counted.
    static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
    std::smatch match;
    // The plain find comes first because it spares the regex on the many lines that include
    // nothing.
    if (line.find("include") == std::string::npos || !std::regex_search(line, match, include)) return {};
    std::vector<fs::path> tries;
    // A quoted name is tried beside the including file before src/ itself: "MainForm.h" in
    // window/MainForm.cpp becomes window/MainForm.h. An angled name is tried from src/ alone.
    if (match[1] == "\"") tries.push_back(fs::path(from).parent_path() / match[2].str());
    tries.push_back(match[2].str());
    for (const fs::path& candidate : tries) {
        // Folds ".." by text alone, so "sound/../platform/Bytes.h" becomes the key
        // "platform/Bytes.h". The disk is not consulted, which lets the made-up sample tree
        // resolve the same way as the real one.
        const std::string path = candidate.lexically_normal().generic_string();
        if (tree.files.count(path) != 0) return path;
    }
    return {};
}

// Whether `line` holds `word` not glued to a longer identifier, so "LastRxCommandName" is not "RxCommand".
bool Mentions(const std::string& line, const std::string& word) {
    // The cast is needed because isalnum is undefined for negative values, and a char from a
    // non-ASCII comment can be negative.
    const auto identifier = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // Goes on after a glued match, since a later one on the same line may stand alone.
    for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
        const size_t end = at + word.size();
        // A word that ends in punctuation, such as "FrameAt::" or "Client&", needs no boundary
        // behind it, otherwise "FrameAt::Seat" would be missed. The size test must come before
        // line[end].
        const bool openEnd = !identifier(word.back()) || end == line.size() || !identifier(line[end]);
        if ((at == 0 || !identifier(line[at - 1])) && openEnd) return true;
    }
    return false;
}

// The names a file gives a ServerFrame (a variable, a parameter, a reference to one), whose bytes only
// protocol/ and the layers below it may touch.
std::set<std::string> FrameNames(const std::string& text) {
    // Takes the identifier after the type, past an optional const and any & or *: "const
    // ServerFrame& frame" gives "frame". A ServerFrame inside a template's angle brackets is
    // followed by '>' and gives no name.
    static const std::regex declared(R"re(\bServerFrame\s*(?:const\s*)?[&*]*\s*([A-Za-z_]\w*))re");
    // The names hold for the whole file, not for a scope, so a name declared in one function also
    // marks accesses in another.
    std::set<std::string> names;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find("ServerFrame") != std::string::npos)
            for (std::sregex_iterator it(line.begin(), line.end(), declared), end; it != end; ++it)
                names.insert((*it)[1].str());
    return names;
}

// A byte access to one of `names`: a subscript, at(), or arithmetic on its data() or begin(). Handing the
// whole frame on (frame.data() to a socket) is no read. Null when there are no names.
std::unique_ptr<std::regex> ByteAccessOf(const std::set<std::string>& names) {
    // An empty alternation would match a subscript on any name at all, so no names must mean no
    // pattern.
    if (names.empty()) return nullptr;
    std::string alternatives;
    // Joins the names as "frame|in". They are plain identifiers, so nothing in them needs
    // escaping.
    for (const std::string& name : names) alternatives += (alternatives.empty() ? "" : "|") + name;
    // With the name "in", this finds "in[", "in.at(" and "in.data() +". "Write(in.data(), 272)"
    // passes because a comma follows the parentheses. The leading \b keeps "in" from matching the
    // tail of "begin".
    return std::make_unique<std::regex>(
        "\\b(" + alternatives + R"re()\s*(\[|\.\s*at\s*\(|\.\s*(data|c?begin)\s*\(\s*\)\s*(\[|\+)))re");
}

// One cycle of the folder graph, its first folder repeated at the end; empty when there is none.
std::vector<std::string> FindCycle(const std::map<std::string, std::map<std::string, std::string>>& edges) {
    // A folder not met yet reads as 0, because operator[] creates the missing entry with that
    // value.
    std::map<std::string, int> seen;  // 1 while on the path, 2 once everything below it is done
    std::vector<std::string> path, cycle;
    // Depth-first search that returns true once `cycle` is filled. It is a std::function because
    // the lambda has to call itself by name.
    const std::function<bool(const std::string&)> visit = [&](const std::string& folder) {
        seen[folder] = 1;
        path.push_back(folder);
        if (const auto out = edges.find(folder); out != edges.end())
            for (const auto& [next, why] : out->second) {
                // A folder still on the path closes a cycle, made of the path from that folder on.
                // With path app, window, client, protocol and next client, the result is client,
                // protocol, client; app and window only led there and are dropped.
                if (seen[next] == 1) {
                    cycle.assign(std::find(path.begin(), path.end(), next), path.end());
                    cycle.push_back(next);
                    return true;
                }
                if (seen[next] == 0 && visit(next)) return true;
            }
        // Reached when nothing below the folder leads back to the path. Marking it 2 keeps a
        // second route to it from searching it again.
        path.pop_back();
        seen[folder] = 2;
        return false;
    };
    // Every folder is tried as a start, since one start need not reach the whole graph.
    for (const auto& [folder, out] : edges)
        if (seen[folder] == 0 && visit(folder)) break;
    return cycle;
}

// Applies all rules to a tree in memory and returns the breaks in a fixed order: the table first,
// then the files by path and line, then at most one cycle. Tests compare whole lists, so they
// depend on that order.
std::vector<Violation> Check(const Tree& tree, const std::vector<std::string>& order) {
    std::vector<Violation> found;
    std::map<std::string, int> rank;  // 0 is the top layer
    // emplace leaves the first rank in place when a folder is repeated, so a second row is
    // reported but does not move the layer.
    for (size_t i = 0; i < order.size(); ++i)
        if (!rank.emplace(order[i], static_cast<int>(i)).second)
            found.push_back({Rule::Table, order[i] + "/ has two rows in the layer table of src/README.md"});
    for (const std::string& folder : tree.folders)
        if (folder != Videoctl && rank.count(folder) == 0)
            found.push_back({Rule::Table, "src/" + folder +
                                              "/ is not in the layer table of src/README.md (a row "
                                              "whose second cell is `" +
                                              folder + "/` alone)"});
    // The reverse check: a row for a folder that is gone would otherwise stay in the table
    // unnoticed.
    for (const auto& [folder, at] : rank)
        if (tree.folders.count(folder) == 0)
            found.push_back({Rule::Table, "the layer table names " + folder + "/, which src/ does not have"});

    // Without these rows the two rules below would pass by checking nothing.
    const auto protocol = rank.find("protocol");
    const auto client = rank.find("client");
    if (protocol == rank.end())
        found.push_back({Rule::FrameRead,
                         "the layer table has no protocol/ row, so no layer is known to be "
                         "above the frame"});
    if (client == rank.end())
        found.push_back({Rule::ClientReach,
                         "the layer table has no client/ row, so no layer is known to be "
                         "below the client"});
    // "FrameAt::" keeps its colons so that any member of it counts.
    const std::array<std::string, 4> frameWords = {"FrameBuffer", "RxCommand", "FrameAt::", "DecodeHeader"};
    // The punctuation narrows these to declarations, references and pointers. An #include of
    // client/Client.h matches none of them and is left to the include rule, so it is reported
    // once.
    const std::array<std::string, 4> clientWords = {"class Client;", "struct Client;", "Client&", "Client*"};

    std::map<std::string, std::map<std::string, std::string>> edges;  // folder -> folder it includes -> why
    for (const auto& [path, text] : tree.files) {
        const std::string folder = FolderOf(path);
        const auto own = rank.find(folder);
        // A folder without a row is already reported above. Its includes, reads and client
        // mentions are then not judged by layer, which keeps one missing row from causing a flood
        // of reports.
        const bool ranked = own != rank.end();
        // A smaller rank is a higher layer. In the sample table client is 2, protocol 3 and state
        // 4, so client/ counts as above the frame and state/ as below the client, while protocol/
        // may read frames but not reach the client.
        const bool aboveProtocol = ranked && protocol != rank.end() && own->second < protocol->second;
        const bool belowClient = ranked && client != rank.end() && own->second > client->second;
        if (folder.empty()) found.push_back({Rule::Table, "src/" + path + " lies in no folder, so no layer"});
        // Built once from the whole text before the lines are walked. It stays null for protocol/
        // and the layers below, which turns the byte check off there.
        const std::unique_ptr<std::regex> byteAccess =
            aboveProtocol ? ByteAccessOf(FrameNames(text)) : std::unique_ptr<std::regex>();
        std::istringstream lines(text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            const std::string where = path + ":" + std::to_string(++number);
            const std::string target = IncludedFile(tree, path, line);
            const std::string to = FolderOf(target);
            // Includes within one folder are free, and since they add no edge the graph has no
            // folder pointing to itself.
            if (!target.empty() && to != folder) {
                // emplace keeps the first include found for a pair of folders, and that one is
                // quoted as the reason if the pair is part of a cycle.
                edges[folder].emplace(to, where + " includes " + target);
                const auto theirs = rank.find(to);
                // videoctl must be tested first: it has no rank, so the branches below would let
                // it pass. For ranked folders, state (4) including protocol (3) is upward because
                // 3 < 4.
                if (folder == Videoctl)
                    found.push_back({Rule::Videoctl, where + " includes " + target +
                                                         "; videoctl/ is a library of its own and includes "
                                                         "nothing else of src/"});
                else if (ranked && to == Videoctl)
                    found.push_back({Rule::Include, where + " includes " + target +
                                                        "; the client never links the video library"});
                else if (ranked && theirs != rank.end() && theirs->second < own->second)
                    found.push_back({Rule::Include, where + " includes " + target + ", but " + to +
                                                        "/ is a layer above " + folder + "/"});
            }
            // Each word is reported separately, so a line that mentions both DecodeHeader and
            // FrameBuffer gives two violations.
            for (const std::string& word : frameWords)
                if (aboveProtocol && Mentions(line, word))
                    found.push_back({Rule::FrameRead, where + " reads the received frame (" + word +
                                                          "); only protocol/ and the layers below it may"});
            // One report for a line, quoting the first access found, such as "frame[".
            if (std::smatch access; byteAccess && std::regex_search(line, access, *byteAccess))
                found.push_back({Rule::FrameRead, where + " reads a frame's bytes (" + access[0].str() +
                                                      "); only protocol/ and the layers below it may"});
            for (const std::string& word : clientWords)
                if (belowClient && Mentions(line, word))
                    found.push_back({Rule::ClientReach, where + " reaches the client object (" + word +
                                                            ") from " + folder + "/, a layer below client/"});
        }
    }

    const std::vector<std::string> cycle = FindCycle(edges);
    if (!cycle.empty()) {
        std::string folders, why;
        for (size_t i = 0; i < cycle.size(); ++i) {
            folders += (i == 0 ? "" : " -> ") + cycle[i] + "/";
            // The path has one step fewer than it has entries, so the first entry adds no reason.
            // at() finds each pair because FindCycle walked these same edges.
            if (i > 0) why += (i == 1 ? "" : "; ") + edges.at(cycle[i - 1]).at(cycle[i]);
        }
        found.push_back(
            {Rule::Cycle, "folders include each other in a cycle: " + folders + " (" + why + ")"});
    }
    return found;
}

// Keeps the order in which Check found them, which the tests that compare whole lists need.
std::vector<std::string> Of(const std::vector<Violation>& all, Rule rule) {
    std::vector<std::string> texts;
    for (const Violation& violation : all)
        if (violation.rule == rule) texts.push_back(violation.text);
    return texts;
}

std::string Lines(const std::vector<std::string>& texts) {
    std::string joined;
    for (const std::string& text : texts) joined += "  " + text + "\n";
    return joined;
}

// A file that cannot be opened reads as empty text. For the README that means no layers, and Check
// then reports the folders and the absent protocol/ and client/ rows instead of passing.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two walks: the first takes the folders directly under src/, even those without a source file, so
// that they too need a row; the second takes the .h and .cpp files at any depth.
Tree ReadTree(const fs::path& src) {
    Tree tree;
    for (const auto& entry : fs::directory_iterator(src))
        if (entry.is_directory()) tree.folders.insert(entry.path().filename().string());
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            tree.files[entry.path().lexically_relative(src).generic_string()] = ReadText(entry.path());
    }
    return tree;
}

const fs::path Src = fs::path(TOVRAK_SOURCE_DIR) / "src";

// Read from disk on first use and shared by the tests after that. It is const, so a test that
// plants something works on its own copy.
const Tree& RealTree() {
    static const Tree tree = ReadTree(Src);
    return tree;
}

const std::vector<std::string>& RealOrder() {
    static const std::vector<std::string> order = ParseLayerOrder(ReadText(Src / "README.md"));
    return order;
}

// Check runs once for all the tests that call this, and each looks at its own rule. The failure
// text carries the layer order, without which "a layer above" is hard to judge.
void ExpectNoneOnTheRealTree(Rule rule) {
    static const std::vector<Violation> all = Check(RealTree(), RealOrder());
    const std::vector<std::string> found = Of(all, rule);
    std::string order;
    for (const std::string& folder : RealOrder()) order += " " + folder + "/";
    EXPECT_TRUE(found.empty()) << found.size()
                               << " violation(s) in src/ (layers from src/README.md, top first:" << order
                               << "):\n"
                               << Lines(found);
}

TEST(Layers, EveryFolderOfSrcIsALayer) {
    ExpectNoneOnTheRealTree(Rule::Table);
}
TEST(Layers, NoFileIncludesALayerAboveItsOwn) {
    ExpectNoneOnTheRealTree(Rule::Include);
}
TEST(Layers, VideoctlIncludesNothingOfTheClient) {
    ExpectNoneOnTheRealTree(Rule::Videoctl);
}
// With ranked folders a cycle must also contain an upward include, so that rule fails too; this
// one shows the whole loop and also covers folders that have no rank.
TEST(Layers, FoldersIncludeEachOtherInNoCycle) {
    ExpectNoneOnTheRealTree(Rule::Cycle);
}
TEST(Layers, NoLayerAboveTheProtocolReadsAFrame) {
    ExpectNoneOnTheRealTree(Rule::FrameRead);
}
TEST(Layers, NoLayerBelowTheClientReachesIt) {
    ExpectNoneOnTheRealTree(Rule::ClientReach);
}

// A README shaped like the real one: a repeated first cell, a multi-folder cell and prose that names folders.
const std::string SampleReadme = R"md(# Layers

The folders of `src/` are layers; `videoctl/` is a library of its own.

| layer | folder | what lives there |
|---|---|---|
| program | `app/` | the executable |
| window | `window/` | the table window |
| client | `client/` | the client object |
| protocol | `protocol/` | frames and their decoding |
| state | `state/` | the table's state |
| bottom | `sound/` | sound playback |
| bottom | `platform/` | the operating system's services |

| rule | where |
|---|---|
| traps | `client/Traps.h` |
| both | `sound/`, `platform/` |
)md";

// A small tree that breaks no rule but comes close: LastRxCommandName contains RxCommand, a whole
// frame is handed to Write, and Missing.h and tembo/Tembo.h resolve to nothing. The planted cases
// name line numbers, so adding a line to one of these files shifts what they expect.
Tree SampleTree() {
    Tree tree;
    tree.files = {
        {"app/main.cpp", "#include <QApplication>\n#include \"window/MainForm.h\"\n"},
        {"window/MainForm.h", "#include \"client/Client.h\"\n"},
        {"window/MainForm.cpp", "#include \"MainForm.h\"\nQString LastRxCommandName();\n"},
        // The window hands a whole frame on; protocol/ reads its bytes.
        {"window/Sender.cpp", "void Send(const ServerFrame& frame) { Write(frame.data(), 272); }\n"},
        {"protocol/Seat.cpp", "int SeatOf(const ServerFrame& frame) { return frame[6]; }\n"},
        {"client/Client.h", "#include <memory>\n#include \"state/TableState.h\"\n"},
        {"client/Client.cpp", "#include \"Client.h\"\n#include \"../protocol/Frames.h\"\n"},
        {"protocol/Frames.h", "#include <platform/Bytes.h>\nstruct FrameBuffer {};\n"},
        {"protocol/Decode.cpp", "#  include \"Frames.h\"\nint DecodeHeader(const FrameBuffer& frame);\n"},
        {"state/TableState.h", "#include \"platform/Bytes.h\"\n// The client owns one of these.\n"},
        {"state/Seats.cpp", "#include \"TableState.h\"\n"},
        {"sound/Voices.h", "#include <cstdint>\n"},
        {"sound/Voices.cpp", "#include \"Voices.h\"\n#include \"../platform/Bytes.h\"\n"},
        {"platform/Bytes.h", "#include <cstdint>\n#include \"Missing.h\"\n"},
        {"videoctl/ControlSupport.h", "#include <QString>\n"},
        {"videoctl/Tembo.cpp", "#include \"ControlSupport.h\"\n#include \"tembo/Tembo.h\"\n"},
    };
    for (const auto& [path, text] : tree.files) tree.folders.insert(FolderOf(path));
    return tree;
}

// The heading row, the prose about `videoctl/` and both rows of the second table must be passed
// over.
TEST(Layers, EachSingleFolderRowIsTheNextLayerDown) {
    const std::vector<std::string> expected = {"app",   "window", "client",  "protocol",
                                               "state", "sound",  "platform"};
    EXPECT_EQ(ParseLayerOrder(SampleReadme), expected);
}

// The baseline for the planted cases: their totals count just the planted line's violations
// because this tree gives none.
TEST(Layers, TheSampleTreeKeepsEveryRule) {
    const std::vector<Violation> found = Check(SampleTree(), ParseLayerOrder(SampleReadme));
    std::vector<std::string> texts;
    for (const Violation& violation : found) texts.push_back(violation.text);
    EXPECT_TRUE(found.empty()) << Lines(texts);
}

// Adds one line to a fresh sample tree for each case, then checks the rule, the total and the
// wording, so a check that misses and one that reports too much both fail.
TEST(Layers, EachPlantedViolationIsCaught) {
    struct Planted {
        std::string what;
        std::string file;  // created when the sample has no such file
        std::string line;  // appended to the file
        Rule rule;
        size_t total;       // of every rule: a cycle between ranked folders also breaks a layer
        std::string named;  // what the report must say
    };
    // Most cases expect a total of 1. The two-folder cycle expects 2, because protocol/ including
    // client/ is an upward include and also closes the loop with client/Client.cpp, which includes
    // protocol/Frames.h.
    const std::vector<Planted> cases = {
        {"quoted upward include", "state/Seats.cpp", "#include \"protocol/Frames.h\"", Rule::Include, 1,
         "state/Seats.cpp:2 includes protocol/Frames.h, but protocol/ is a layer above state/"},
        {"angled upward include", "sound/Voices.cpp", "#  include <state/TableState.h>", Rule::Include, 1,
         "sound/Voices.cpp:3 includes state/TableState.h"},
        {"relative upward include", "sound/Voices.h", "#include \"../client/Client.h\"", Rule::Include, 1,
         "sound/Voices.h:2 includes client/Client.h"},
        {"the client includes the video library", "window/MainForm.cpp",
         "#include \"videoctl/ControlSupport.h\"", Rule::Include, 1,
         "window/MainForm.cpp:3 includes videoctl/ControlSupport.h"},
        {"two-folder cycle", "protocol/Frames.h", "#include \"client/Client.h\"", Rule::Cycle, 2,
         "cycle: client/ -> protocol/ -> client/"},
        {"videoctl reaches another folder", "videoctl/Tembo.cpp", "#include \"platform/Bytes.h\"",
         Rule::Videoctl, 1, "videoctl/Tembo.cpp:3 includes platform/Bytes.h"},
        {"frame read in the window", "window/MainForm.cpp", "void Show(const FrameBuffer& frame);",
         Rule::FrameRead, 1, "window/MainForm.cpp:3 reads the received frame (FrameBuffer)"},
        {"frame offset read in the client", "client/Client.cpp", "int seat = frame[FrameAt::Seat];",
         Rule::FrameRead, 1, "client/Client.cpp:3 reads the received frame (FrameAt::)"},
        {"raw byte of a frame read in the window", "window/Sender.cpp",
         "int Option(const ServerFrame& frame) { return frame[17]; }", Rule::FrameRead, 1,
         "window/Sender.cpp:2 reads a frame's bytes (frame[)"},
        {"raw byte of a frame named earlier in the file", "window/Sender.cpp",
         "int Option(int k) { return frame.at(k); }", Rule::FrameRead, 1,
         "window/Sender.cpp:2 reads a frame's bytes (frame.at()"},
        {"byte arithmetic on a frame's data in the client", "client/Client.cpp",
         "void Take(const ServerFrame& in) { Use(*(in.data() + 17)); }", Rule::FrameRead, 1,
         "client/Client.cpp:3 reads a frame's bytes (in.data() +)"},
        {"client forward-declared below it", "state/TableState.h", "class Client;", Rule::ClientReach, 1,
         "state/TableState.h:3 reaches the client object (class Client;) from state/"},
        {"client taken by reference below it", "sound/Voices.h", "void Announce(Client& client);",
         Rule::ClientReach, 1, "sound/Voices.h:2 reaches the client object (Client&)"},
        {"folder missing from the table", "extras/Notes.h", "#include <cstdint>", Rule::Table, 1,
         "src/extras/ is not in the layer table"},
    };
    for (const Planted& planted : cases) {
        SCOPED_TRACE(planted.what);
        Tree tree = SampleTree();
        tree.files[planted.file] += planted.line + "\n";
        tree.folders.insert(FolderOf(planted.file));
        const std::vector<Violation> found = Check(tree, ParseLayerOrder(SampleReadme));
        std::string texts;
        for (const Violation& violation : found) texts += "  " + violation.text + "\n";
        EXPECT_EQ(Of(found, planted.rule).size(), 1u) << texts;
        // Catches side effects under other rules, which the check above would not see.
        EXPECT_EQ(found.size(), planted.total) << texts;
        EXPECT_NE(texts.find(planted.named), std::string::npos) << texts;
    }
}

// Expects the repeated row before the vanished folder because Check goes through the rows first
// and compares them with the folders afterwards.
TEST(Layers, TableRowsMustMatchTheFolders) {
    const std::string readme = SampleReadme + "\n| gone | `gone/` | |\n| again | `state/` | |\n";
    const std::vector<std::string> found = Of(Check(SampleTree(), ParseLayerOrder(readme)), Rule::Table);
    ASSERT_EQ(found.size(), 2u) << Lines(found);
    EXPECT_EQ(found[0], "state/ has two rows in the layer table of src/README.md");
    EXPECT_EQ(found[1], "the layer table names gone/, which src/ does not have");
}

// A frame's raw byte read above protocol/, planted in the real tree's dispatcher, which holds a frame by
// name.
TEST(Layers, ARawFrameReadPlantedInTheRealTreeIsCaught) {
    Tree tree = RealTree();
    const auto file = tree.files.find("dispatch/CommandTable.cpp");
    ASSERT_TRUE(file != tree.files.end());
    // The byte check looks for names declared in the file, so without this parameter the planted
    // read would go unseen and the test would prove nothing.
    ASSERT_NE(file->second.find("const ServerFrame& frame"), std::string::npos);
    // The leading newline gives the plant its own line even if the file does not end in one.
    file->second += "\n    const int option = frame[17];\n";
    const std::string line = std::to_string(std::count(file->second.begin(), file->second.end(), '\n'));
    const std::string planted = file->first + ":" + line + " reads a frame's bytes (frame[)";
    // Shows that the unplanted tree gives no report, so the one expected below comes from the
    // plant.
    EXPECT_TRUE(Of(Check(RealTree(), RealOrder()), Rule::FrameRead).empty());
    EXPECT_EQ(Of(Check(tree, RealOrder()), Rule::FrameRead),
              std::vector<std::string>{planted + "; only protocol/ and the layers below it may"});
}

// The browser engine's library sits on platform/ alone: an include of any other folder of the client is an
// upward one. One include of a file of each folder is planted in it, and each is named.
TEST(Layers, TheBrowserEngineIncludesNoneOfTheGamesFolders) {
    Tree tree = RealTree();
    const auto engine = tree.files.lower_bound("webengine/");
    // lower_bound lands on another folder's file, or on the end, when webengine/ has no sources,
    // so both are ruled out before the file is changed.
    ASSERT_TRUE(engine != tree.files.end() && FolderOf(engine->first) == "webengine");
    std::vector<std::string> expected;
    // Walks the layers in table order and appends in that order, so `expected` lines up with the
    // reports Check gives line by line.
    for (const std::string& folder : RealOrder()) {
        if (folder == "webengine") continue;
        const auto file = tree.files.lower_bound(folder + "/");
        ASSERT_TRUE(file != tree.files.end() && FolderOf(file->first) == folder) << folder;
        engine->second += "\n#include \"" + file->first + "\"\n";
        // The platform/ include is planted but not expected, which also proves that the permitted
        // direction stays unreported.
        if (folder == "platform") continue;
        // Counted after each append. Later plants go below this one, so the number stays right.
        const auto line = std::count(engine->second.begin(), engine->second.end(), '\n');
        expected.push_back(engine->first + ":" + std::to_string(line) + " includes " + file->first +
                           ", but " + folder + "/ is a layer above webengine/");
    }
    // Keeps the comparison from passing on a table that has shrunk to a few rows.
    ASSERT_GE(expected.size(), 10u);
    EXPECT_EQ(Of(Check(tree, RealOrder()), Rule::Include), expected);
}

TEST(Layers, AnUpwardIncludePlantedInTheRealTreeIsCaught) {
    Tree tree = RealTree();
    const auto file = tree.files.lower_bound("table/");
    ASSERT_TRUE(file != tree.files.end() && FolderOf(file->first) == "table");
    ASSERT_EQ(tree.files.count("window/MainForm.h"), 1u);
    file->second += "\n#include \"window/MainForm.h\"\n";
    const std::string line = std::to_string(std::count(file->second.begin(), file->second.end(), '\n'));
    const std::string planted = file->first + ":" + line + " includes window/MainForm.h, but window/";
    // True when a report begins with the planted file, line and target. Other violations in the
    // tree do not disturb it, unlike the comparisons of whole lists above.
    const auto names = [&](const std::vector<std::string>& texts) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& text) { return text.rfind(planted, 0) == 0; });
    };
    EXPECT_FALSE(names(Of(Check(RealTree(), RealOrder()), Rule::Include)));
    EXPECT_TRUE(names(Of(Check(tree, RealOrder()), Rule::Include))) << planted;
}

}  // namespace
}  // namespace tovrak
