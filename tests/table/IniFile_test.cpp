/*
 * Checks how classIniFile reads, changes and refuses INI files, down to the exact bytes left on
 * disk. The fixture gives a test its own temporary folder and a path where no file exists yet; a
 * test plants raw bytes there or lets the class create the file, then compares what GetIniKey
 * returns with the bytes themselves. Tests of refused files also capture the log, since the calls
 * report a refusal only there. Calls that might block on a FIFO run on a second thread, so that a
 * hang becomes a failure.
 */
#include "table/IniFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <future>
#include <vector>

#include "platform/Gbk.h"

namespace tovrak {
namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Gives empty bytes when the file cannot be opened, so a missing file and an empty one look
    // the same here.
    QByteArray Bytes() const {
        QFile f(ini.INIFileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opening with WriteOnly empties the file first, and the QFile closes on return, so the bytes
    // are on disk before ini reads them. A failed ASSERT leaves only this function; the calling
    // test goes on.
    void SetBytes(const QByteArray& b) {
        QFile f(ini.INIFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }

    // Must stay declared before ini, whose initialiser asks it for a path; members are built in
    // the order of declaration. The folder is deleted with the fixture.
    QTemporaryDir dir;
    classIniFile ini{classIniFile{dir.filePath("info.DN")}};
};

TEST_F(IniFileTest, RoundTripOfChineseTextInTheCodePage) {
    const QString line = QString::fromUtf8("东风  张三  +120 自摸");
    ini.WriteIniKey("juNum:1", "line0", line);
    EXPECT_EQ(ini.GetIniKey("juNum:1", "line0"), line);
    // On disk the text is GBK, not UTF-8.
    EXPECT_TRUE(Bytes().contains(ToAnsi(line)));
    EXPECT_FALSE(Bytes().contains(line.toUtf8()));
}

TEST_F(IniFileTest, MissingFileSectionOrKeyReadsEmpty) {
    EXPECT_EQ(ini.GetIniKey("s", "k"), "");
    // Reading must not create the file.
    EXPECT_FALSE(QFile::exists(ini.INIFileName));
    ini.WriteIniKey("s", "k", "v");
    EXPECT_EQ(ini.GetIniKey("other", "k"), "");
    EXPECT_EQ(ini.GetIniKey("s", "missing"), "");
    // The parent folders do not exist, and a write does not create them.
    classIniFile nowhere{dir.filePath("no/such/folder/x.ini")};
    nowhere.WriteIniKey("s", "k", "v");  // lost without notice
    EXPECT_EQ(nowhere.GetIniKey("s", "k"), "");
}

TEST_F(IniFileTest, ValuesAreCutAt1023BytesAndTrimmed) {
    ini.WriteIniKey("s", "long", QString(1500, 'x'));
    EXPECT_EQ(ini.GetIniKey("s", "long"), QString(1023, 'x'));

    // 1022 single bytes then a double-byte character: the half that would not fit is dropped whole.
    ini.WriteIniKey("s", "cut", QString(1022, 'a') + QString::fromUtf8("中中"));
    EXPECT_EQ(ini.GetIniKey("s", "cut"), QString(1022, 'a'));
    // "€" is a single byte: it fits in the last place, and a character after it is cut whole.
    ini.WriteIniKey("s", "euro", QString(1022, 'a') + QString::fromUtf8("€x"));
    EXPECT_EQ(ini.GetIniKey("s", "euro"), QString(1022, 'a') + QString::fromUtf8("€"));
    // The euro sign is byte 1022 here; the next character would need bytes 1023 and 1024, one past
    // the limit, so it is dropped whole.
    ini.WriteIniKey("s", "euro", QString(1021, 'a') + QString::fromUtf8("€摸"));
    EXPECT_EQ(ini.GetIniKey("s", "euro"), QString(1021, 'a') + QString::fromUtf8("€"));

    // Leading blanks are lost on read; the hand history's columns rely on that.
    ini.WriteIniKey("s", "pad", "   12  ");
    EXPECT_EQ(ini.GetIniKey("s", "pad"), "12");
}

TEST_F(IniFileTest, WritesReplaceInPlaceAndAppendToTheirSection) {
    ini.WriteIniKey("A", "one", "1");
    ini.WriteIniKey("B", "x", "bx");
    ini.WriteIniKey("A", "two", "2");
    ini.WriteIniKey("a", "ONE", "uno");  // names match without regard to case
    // The last write finds key "one" under another case: it changes the value and keeps the
    // spelling already in the file. Key "two" goes in ahead of the empty line that separates the
    // sections, although [B] was there first.
    EXPECT_EQ(Bytes(), QByteArray("[A]\r\none=uno\r\ntwo=2\r\n\r\n[B]\r\nx=bx\r\n"));
    EXPECT_EQ(ini.GetIniKey("b", "X"), "bx");
}

TEST_F(IniFileTest, DeletesKeysAndSections) {
    ini.WriteIniKey("A", "one", "1");
    ini.WriteIniKey("A", "two", "2");
    ini.WriteIniKey("B", "x", "bx");
    ini.DelIniKey("A", "one");
    EXPECT_EQ(ini.GetIniKey("A", "one"), "");
    EXPECT_EQ(ini.GetIniKey("A", "two"), "2");
    ini.DelIniSec("A");
    EXPECT_EQ(ini.GetIniKey("A", "two"), "");
    EXPECT_EQ(ini.GetIniKey("B", "x"), "bx");
    // Deleting a section or key that is not there must leave the bytes as they are.
    const QByteArray before = Bytes();
    ini.DelIniSec("nothing");
    ini.DelIniKey("B", "nothing");
    EXPECT_EQ(Bytes(), before);
}

TEST_F(IniFileTest, ADamagedFileIsReadAsFarAsItMakesSenseAndWritesKeepTheRest) {
    // The length is passed because the bytes contain a NUL, at which a plain C string would end.
    SetBytes(
        QByteArray("garbage before any section\n[Phrase1\nnum = 2 \n1=\"  quoted  \"\n\xff\xfe\x00zz\n"
                   "[Phrase2]\nnum=1\nno equals sign\n[",
                   95));
    // A header without its closing bracket still opens a section, named by the rest of the line.
    EXPECT_EQ(ini.GetIniKey("Phrase1", "num"), "2");
    // Spaces inside the quotes are trimmed too. A tab inside them is kept, as the quoting test
    // further down expects.
    EXPECT_EQ(ini.GetIniKey("Phrase1", "1"), "quoted");
    EXPECT_EQ(ini.GetIniKey("Phrase2", "num"), "1");
    EXPECT_EQ(ini.GetIniKey("Phrase2", "no equals sign"), "");

    ini.WriteIniKey("Phrase2", "num", "3");
    EXPECT_EQ(ini.GetIniKey("Phrase1", "num"), "2");
    EXPECT_EQ(ini.GetIniKey("Phrase2", "num"), "3");
    // The write to [Phrase2] copies what stands before it byte for byte and does not repair the
    // open header.
    EXPECT_TRUE(Bytes().startsWith("garbage before any section\n[Phrase1\n"));
}

TEST_F(IniFileTest, EachLineKeepsItsOwnEndAndNewLinesTakeTheFiles) {
    using Op = std::function<void(const classIniFile&)>;
    const Op writeAk9 = [](const classIniFile& i) { i.WriteIniKey("A", "k", "9"); };
    const Op writeAn3 = [](const classIniFile& i) { i.WriteIniKey("A", "n", "3"); };
    struct Case {
        const char* what;
        QByteArray before;
        Op op;
        QByteArray after;
    };
    // A replaced line keeps its own ending, even when that is none. An added line takes CR LF in
    // the mixed file, although two of its three lines end in LF alone, and also in a file without
    // any line end. A new section gets an empty line before its header.
    const std::vector<Case> cases = {
        {"LF file, value replaced", "[A]\nk=1\nj=2\n", writeAk9, "[A]\nk=9\nj=2\n"},
        {"LF file, key appended", "[A]\nk=1\n\n[B]\nx=1\n", writeAn3, "[A]\nk=1\nn=3\n\n[B]\nx=1\n"},
        {"CR LF file, new section", "[A]\r\nk=1\r\n",
         [](const classIniFile& i) { i.WriteIniKey("B", "x", "v"); }, "[A]\r\nk=1\r\n\r\n[B]\r\nx=v\r\n"},
        {"mixed, LF line replaced", "[A]\r\nk=1\nj=2\r\n", writeAk9, "[A]\r\nk=9\nj=2\r\n"},
        {"mixed, CR LF line replaced", "[A]\r\nk=1\nj=2\r\n",
         [](const classIniFile& i) { i.WriteIniKey("A", "j", "8"); }, "[A]\r\nk=1\nj=8\r\n"},
        {"mixed, a new key ends in CR LF", "[A]\nk=1\nj=2\r\n", writeAn3, "[A]\nk=1\nj=2\r\nn=3\r\n"},
        {"mixed, key deleted", "[A]\r\nk=1\nj=2\r\n[B]\nx=1\n",
         [](const classIniFile& i) { i.DelIniKey("A", "j"); }, "[A]\r\nk=1\n[B]\nx=1\n"},
        {"mixed, section deleted", "[A]\r\nk=1\nj=2\r\n[B]\nx=1\r\n",
         [](const classIniFile& i) { i.DelIniSec("A"); }, "[B]\nx=1\r\n"},
        {"a CR before the end stays", "[A]\n; note\r\r\nk=1\n", writeAk9, "[A]\n; note\r\r\nk=9\n"},
        {"a CR inside a line stays", "[A]\nc=a\rb\nk=1\n", writeAk9, "[A]\nc=a\rb\nk=9\n"},
        {"last line without an end, replaced", "[A]\nk=1", writeAk9, "[A]\nk=9"},
        {"last line without an end, key appended", "[A]\nk=1", writeAn3, "[A]\nk=1\nn=3\n"},
        {"no line end at all", "[A]", writeAn3, "[A]\r\nn=3\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file is replaced behind the same ini object, so these cases pass only if a write
        // works from the file's present content.
        SetBytes(c.before);
        c.op(ini);
        EXPECT_EQ(Bytes(), c.after);
    }
}

// The log lines written while it lives.
class CapturedLog {
public:
    CapturedLog() {
        Lines().clear();
        // Qt takes a plain function pointer as handler, so the lambda cannot capture the object
        // and reaches the list through the static Lines(). The handler that was there before is
        // kept for the destructor to put back.
        old_ = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& m) { Lines() << m; });
    }
    ~CapturedLog() { qInstallMessageHandler(old_); }
    // Takes the lines logged so far.
    QStringList Take() {
        // Swapping empties the shared list, so the next call counts only its own lines. The list
        // has no lock: a call on another thread must have finished before this runs, as it has
        // when ReturnsWithoutWaitingOn returns.
        QStringList got;
        got.swap(Lines());
        return got;
    }

private:
    // One list serves all objects of the class, so only one should live at a time.
    static QStringList& Lines() {
        static QStringList lines;
        return lines;
    }
    QtMessageHandler old_;
};

// What is at a path, without following a link: its type and a link's target.
QString Shape(const QString& path) {
    // Only the type bits are kept and printed in octal, so a FIFO gives "10000 " and a link
    // "120000 " with its target. If a write replaced a link by a regular file, the text would
    // change.
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return "missing";
    return QString::number(st.st_mode & S_IFMT, 8) + ' ' + QFileInfo(path).symLinkTarget();
}

QStringList Entries(const QString& folder) {
    // System is needed for FIFOs to be listed, and Hidden for a leftover temporary file whose name
    // starts with a dot.
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Runs call; when it is still blocked on the FIFO after a long while, opens the FIFO's other end so that the
// call can return, and fails. A call that returns at once never waits here.
void ReturnsWithoutWaitingOn(const QString& fifo, const std::function<void()>& call) {
    // The launch policy forces a real thread; a deferred call would run only at get() and the
    // timed wait could not catch it blocking.
    auto done = std::async(std::launch::async, call);
    if (done.wait_for(std::chrono::seconds(30)) == std::future_status::ready) return done.get();
    ADD_FAILURE() << "blocked on " << qPrintable(fifo);
    // With O_NONBLOCK this open succeeds only if a reader has the FIFO open or is waiting to open
    // it, and otherwise fails at once instead of blocking this thread too. Opening it releases the
    // waiting reader, and closing it gives that reader the end of the file.
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    done.get();
}

TEST_F(IniFileTest, OnlyARegularFileIsReadAndAnythingElseIsLeftAlone) {
    const QString fifo = dir.filePath("fifo");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    struct Case {
        const char* what;
        QString path;
    };
    const std::vector<Case> cases = {
        {"a FIFO", fifo},
        {"a folder", dir.filePath("folder")},
        {"a link to /dev/zero", dir.filePath("zero.ini")},
        {"a link to a FIFO", dir.filePath("fifo.ini")},
        {"a link to a folder", dir.filePath("folder.ini")},
    };
    // The table above holds only names; the links must exist before the loop takes their shape.
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("zero.ini")));
    ASSERT_TRUE(QFile::link(fifo, dir.filePath("fifo.ini")));
    ASSERT_TRUE(QFile::link(dir.filePath("folder"), dir.filePath("folder.ini")));

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString shape = Shape(c.path);
        const QStringList entries = Entries(dir.path());
        const classIniFile odd{c.path};
        CapturedLog log;
        // Reading, writing and both deletions must each refuse the path and log exactly one line
        // that names it.
        const std::vector<std::function<void()>> calls = {
            [&] { EXPECT_EQ(odd.GetIniKey("s", "k"), ""); },
            [&] { odd.WriteIniKey("s", "k", "v"); },
            [&] { odd.DelIniKey("s", "k"); },
            [&] { odd.DelIniSec("s"); },
        };
        for (const auto& call : calls) {
            ReturnsWithoutWaitingOn(fifo, call);
            const QStringList lines = log.Take();
            // An ASSERT, because the next line reads lines[0].
            ASSERT_EQ(lines.size(), 1) << qPrintable(lines.join('\n'));
            EXPECT_TRUE(lines[0].contains(c.path)) << qPrintable(lines[0]);
        }
        EXPECT_EQ(Shape(c.path), shape);
        EXPECT_EQ(Entries(dir.path()), entries);  // no temporary file left beside it
    }
    // Nothing was written into the folder, either directly or through the link to it.
    EXPECT_TRUE(Entries(dir.path() + "/folder").isEmpty());
}

TEST_F(IniFileTest, AFileOverOneMebibyteReadsAsMissingAndIsNeverWritten) {
    // The limit is inclusive: a file of exactly MaxFileBytes is still read without a log line, and
    // one byte more makes it unreadable.
    SetBytes("[s]\nk=v\n");
    // Grown sparse: the rest of the file is one long line of NUL bytes.
    ASSERT_TRUE(QFile::resize(ini.INIFileName, classIniFile::MaxFileBytes));
    CapturedLog log;
    EXPECT_EQ(ini.GetIniKey("s", "k"), "v");
    EXPECT_TRUE(log.Take().isEmpty());

    ASSERT_TRUE(QFile::resize(ini.INIFileName, classIniFile::MaxFileBytes + 1));
    const QByteArray big = Bytes();
    const std::vector<std::function<void()>> calls = {
        [&] { EXPECT_EQ(ini.GetIniKey("s", "k"), ""); },
        [&] { ini.WriteIniKey("s", "k", "w"); },
        [&] { ini.DelIniKey("s", "k"); },
        [&] { ini.DelIniSec("s"); },
    };
    for (const auto& call : calls) {
        call();
        EXPECT_EQ(log.Take().size(), 1);
        // Compared inside EXPECT_TRUE so that a failure does not print two values of over a
        // mebibyte.
        EXPECT_TRUE(Bytes() == big);
    }

    // A link to it reads as missing too.
    const classIniFile link{dir.filePath("link.ini")};
    ASSERT_TRUE(QFile::link(ini.INIFileName, link.INIFileName));
    // The size that counts is that of the link's target, not of the link itself.
    EXPECT_EQ(link.GetIniKey("s", "k"), "");
    EXPECT_EQ(log.Take().size(), 1);
}

TEST_F(IniFileTest, AWriteThatWouldPassOneMebibyteIsRefused) {
    SetBytes("[s]\nk=v\n");
    // One byte below the limit, so the value's length decides: "w" keeps the size, "ww" fills the
    // last byte, and "www" would pass the limit by one.
    ASSERT_TRUE(QFile::resize(ini.INIFileName, classIniFile::MaxFileBytes - 1));
    CapturedLog log;
    ini.WriteIniKey("s", "k", "w");  // the same size: written
    EXPECT_EQ(ini.GetIniKey("s", "k"), "w");
    ini.WriteIniKey("s", "k", "ww");  // exactly at the limit: written
    EXPECT_EQ(ini.GetIniKey("s", "k"), "ww");
    EXPECT_TRUE(log.Take().isEmpty());

    const QByteArray full = Bytes();
    ASSERT_EQ(full.size(), classIniFile::MaxFileBytes);
    ini.WriteIniKey("s", "k", "www");
    EXPECT_EQ(log.Take().size(), 1);
    EXPECT_TRUE(Bytes() == full);
    // A refused write leaves the former value readable.
    EXPECT_EQ(ini.GetIniKey("s", "k"), "ww");
}

TEST_F(IniFileTest, ALinkToARegularFileIsFollowed) {
    const classIniFile link{dir.filePath("link.ini")};
    SetBytes("[s]\r\nk=v\r\n");
    ASSERT_TRUE(QFile::link(ini.INIFileName, link.INIFileName));
    EXPECT_EQ(link.GetIniKey("S", "K"), "v");
    // The new content must reach the target while the link stays a link; putting a new file at the
    // link's own path would break both checks below.
    link.WriteIniKey("s", "k", "w");
    EXPECT_EQ(Bytes(), "[s]\r\nk=w\r\n");
    EXPECT_TRUE(QFileInfo(link.INIFileName).isSymLink());
}

TEST(IniJoinPath, OneSeparatorAtTheJoint) {
    // Slashes and backslashes are both stripped at the joint and one slash is put there; the
    // backslash inside the folder's path stays. An empty folder still gets the slash, so "x"
    // becomes "/x".
    EXPECT_EQ(classIniFile::JoinPath("C:\\app\\\\", "\\\\chat.ini"), "C:\\app/chat.ini");
    EXPECT_EQ(classIniFile::JoinPath("/opt/tovrak", "chat.ini"), "/opt/tovrak/chat.ini");
    EXPECT_EQ(classIniFile::JoinPath("/opt/tovrak//", "//info.DN"), "/opt/tovrak/info.DN");
    EXPECT_EQ(classIniFile::JoinPath("", "x"), "/x");
}

// Server text goes into the file unchanged; a line break in it must not end the key and start keys or
// sections of its own.
TEST_F(IniFileTest, LineBreaksInAValueAreWrittenAsSpacesAndANulEndsIt) {
    ini.WriteIniKey("juNum:1", "name( 0 )", QString::fromUtf8("张三\r\n[juNum:2]\r\ncount( 0 )=99"));
    ini.WriteIniKey("juNum:2", "count( 0 )", "3");
    ini.WriteIniKey("juNum:1", "line", QString::fromUtf8("前面") + QChar(0) + QString::fromUtf8("后面"));
    // CR and LF become one space each, hence two spaces at each break.
    EXPECT_EQ(ini.GetIniKey("juNum:1", "name( 0 )"), QString::fromUtf8("张三  [juNum:2]  count( 0 )=99"));
    EXPECT_EQ(ini.GetIniKey("juNum:1", "count( 0 )"), "");
    EXPECT_EQ(ini.GetIniKey("juNum:2", "count( 0 )"), "3");
    EXPECT_EQ(ini.GetIniKey("juNum:1", "line"), QString::fromUtf8("前面"));
    // Counts lines that start with a bracket: just the two sections written on purpose, not the
    // header text inside the value.
    int headers = 0;
    for (const QByteArray& line : Bytes().split('\n')) headers += line.startsWith('[') ? 1 : 0;
    EXPECT_EQ(headers, 2);
}

TEST_F(IniFileTest, ABatchOfKeysWritesWhatOneByOneWrites) {
    // "a" and "A" name the same key, so the batch has to settle a repeat within its own list as
    // single writes do. The list also covers replacing the old "b" and writing an empty value.
    const std::vector<std::pair<QString, QString>> keys = {
        {"a", "1"}, {"b", QString::fromUtf8("二")}, {"A", "3"}, {"c", ""}};
    SetBytes("[s]\r\nb=old\r\n\r\n[t]\r\nx=1\r\n");
    ini.WriteIniKeys("s", keys);
    ini.WriteIniKeys("new", keys);
    const QByteArray batch = Bytes();
    // Back to the same starting bytes, so that both ways of writing begin alike.
    SetBytes("[s]\r\nb=old\r\n\r\n[t]\r\nx=1\r\n");
    for (const auto& [k, v] : keys) ini.WriteIniKey("s", k, v);
    for (const auto& [k, v] : keys) ini.WriteIniKey("new", k, v);
    EXPECT_EQ(batch, Bytes());
}

// What is written reads back, but for the spaces at its ends: quotes go round a value the read would
// otherwise change, and only there.
TEST_F(IniFileTest, AValueTheReadWouldChangeIsWrittenInQuotes) {
    // Reading trims the ends and then takes off one pair of quotes. So 'y' would come back as y;
    // written as "'y'" it loses only the outer pair. A lone or mismatched quote is not a pair and
    // needs nothing added.
    struct Case {
        const char* value;  // UTF-8
        const char* line;   // as written, in the code page
        const char* reads;  // by GetIniKey, UTF-8
    };
    static const Case cases[] = {
        {"\"x\"", "k=\"\"x\"\"", "\"x\""},  // its own pair of quotes
        {"'y'", "k=\"'y'\"", "'y'"},
        {"\"a\" \"b\"", "k=\"\"a\" \"b\"\"", "\"a\" \"b\""},
        {"\tz", "k=\"\tz\"", "\tz"},  // a blank the read trims
        {"z\x0b", "k=\"z\x0b\"", "z\x0b"},
        {"\"", "k=\"", "\""},  // no pair
        {"'x\"", "k='x\"", "'x\""},
        {"plain", "k=plain", "plain"},
        {"  pad  ", "k=  pad  ", "pad"},  // spaces go either way: written as they are
        {"", "k=", ""},
        // Behind the spaces the read drops anyway, a blank or a pair of quotes it would strip too.
        {" \tz", "k=\"\tz\"", "\tz"},
        {"z\t ", "k=\"z\t\"", "z\t"},
        {"\"x\" ", "k=\"\"x\"\"", "\"x\""},
        {" \"x\"", "k=\"\"x\"\"", "\"x\""},
        {" 'y' ", "k=\"'y'\"", "'y'"},
        // "€" is one byte of its own, no lead byte.
        {"€摸", "k=\x80\xc3\xfe", "€摸"},
        {"a€", "k=a\x80", "a€"},
    };
    for (const Case& k : cases) {
        // Starting without a file makes the comparison below cover the whole content: one header
        // and one key, both ending in CR LF.
        QFile::remove(ini.INIFileName);
        ini.WriteIniKey("s", "k", QString::fromUtf8(k.value));
        EXPECT_EQ(Bytes(), "[s]\r\n" + QByteArray(k.line) + "\r\n") << k.value;
        EXPECT_EQ(ini.GetIniKey("s", "k"), QString::fromUtf8(k.reads)) << k.value;
    }
}

// NULs in a value are dropped before the blanks at its ends are, so no blank reaches the caller.
TEST_F(IniFileTest, AValueWithNulsReadsWithoutBlanksAtItsEnds) {
    // The length of 21 keeps the NULs in the data. The first equals sign ends the key, so the
    // second belongs to the value: without its NULs that is " = z ", trimmed to "= z". Reading
    // skips a NUL, whereas writing cuts the value there.
    SetBytes(QByteArray("[s]\nk=\0\0 = z \0\nj=a\0b\n", 21));
    EXPECT_EQ(ini.GetIniKey("s", "k"), "= z");
    EXPECT_EQ(ini.GetIniKey("s", "j"), "ab");
}

TEST_F(IniFileTest, SectionNamesComeInTheFilesOrderEachOnce) {
    EXPECT_TRUE(ini.GetIniSectionNames().isEmpty());
    SetBytes("k=before any section\r\n[B]\r\n[ a ]\r\nx=1\r\n[b]\r\n;[c]\r\n[]\n[d\r\n[A]\r\n");
    // Names are trimmed and matched without regard to case, and the first spelling wins, so [b]
    // and [A] add nothing. The line starting with a semicolon is no header, while [] gives an
    // empty name and the unclosed [d counts.
    EXPECT_EQ(ini.GetIniSectionNames(), (QStringList{"B", "a", "", "d"}));
}

TEST_F(IniFileTest, ASectionReadsAsGetIniKeyReadsEachKey) {
    SetBytes("[s]\r\nKey=  \"v 1\"  \r\nkey=second\r\nb= " + ToAnsi(QString::fromUtf8("中文")) +
             " \r\n[t]\r\nc=3\r\n");
    const QHash<QString, QString> keys = ini.GetIniSection("S");
    // Key and key are one entry, holding the first value as GetIniKey does. The hash is looked up
    // by exact case, so finding "key" shows that names are stored in lower case.
    EXPECT_EQ(keys.size(), 2);
    EXPECT_EQ(keys.value("key"), ini.GetIniKey("s", "key"));
    EXPECT_EQ(keys.value("key"), "v 1");
    EXPECT_EQ(keys.value("b"), QString::fromUtf8("中文"));
    EXPECT_TRUE(ini.GetIniSection("missing").isEmpty());
    classIniFile nowhere{dir.filePath("none.ini")};
    EXPECT_TRUE(nowhere.GetIniSection("s").isEmpty());
}

}  // namespace
}  // namespace tovrak
