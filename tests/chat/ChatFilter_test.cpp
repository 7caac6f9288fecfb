// The word filter and the quick-phrase file, and a received line through the program's chat services.
#include "chat/ChatFilter.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "chat/GameChatServices.h"
#include "chat/PhraseFile.h"
#include "chat/ReceivedChat.h"
#include "client/Client.h"
#include "platform/Gbk.h"
#include "support/ProgramClient.h"
#include "support/TestRuntime.h"
#include "table/IniFile.h"

namespace tovrak {
namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

TEST(ChatFilter, RemovesEachBannedWordInOnePassInListOrder) {
    struct Case {
        const char* in;
        const char* out;
    };
    static const Case cases[] = {
        {"黄色情色", ""},      // "色情" goes, which joins "黄色" for its later pass
        {"婊婊子子", "婊子"},  // one pass: the joined word stays
        {"他妈的x", "x"},
        {"婊子养的人", "人"},                  // the longer word first, as a whole
        {"Fuck SHIT Shit", "Fuck SHIT Shit"},  // exact case only
        {"fuck shit", " "},
        {"法轮功他妈的淫", ""},  // only banned words: an empty line
        {"", ""},
        {"你好", "你好"},
    };
    for (const Case& k : cases) EXPECT_EQ(FilterChat(U(k.in)), U(k.out)) << k.in;
}

struct PhraseFolder {
    void Write(const QByteArray& gbkText) {
        QFile f(folder.filePath(QString::fromLatin1(PhraseFileName)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gbkText);
    }
    QStringList Load(int list) {
        PlainListBox l1, l2;
        LoadPhraseLists(folder.path(), l1, l2);
        return list == 1 ? l1.items : l2.items;
    }
    QTemporaryDir folder;
};

TEST(PhraseFile, ReadsBothListsInKeyOrder) {
    PhraseFolder p;
    p.Write(ToAnsi(
        U("[Phrase1]\r\nnum=3\r\n1=快点吧\r\n3=再见\r\n[Phrase2]\r\nnum=2\r\n1=你好\r\n2=等一下\r\n")));
    EXPECT_EQ(p.Load(1), (QStringList{U("快点吧"), QString(), U("再见")}));  // a missing key: an empty line
    EXPECT_EQ(p.Load(2), (QStringList{U("你好"), U("等一下")}));
}

TEST(PhraseFile, NoFileLeavesBothListsEmpty) {
    PhraseFolder p;
    EXPECT_TRUE(p.Load(1).isEmpty());
    EXPECT_TRUE(p.Load(2).isEmpty());
}

// Each line of both lists is what a key lookup gives for its key, in a file that uses the lookup's rules:
// names in any case and with blanks, the first of a key and of a section winning, quotes, comments, a key
// without "=", a double-byte text.
TEST(PhraseFile, EveryLineIsWhatTheKeyLookupGives) {
    PhraseFolder p;
    p.Write(
        ToAnsi(U("; quick phrases\r\n"
                 "[ phrase1 ]\r\n"
                 " NUM = 6 \r\n"
                 "1=快点吧\r\n"
                 "2 = \"  等一下  \" \r\n"
                 "1=second one\r\n"
                 ";3=commented out\r\n"
                 "4\r\n"
                 "5=x=y\r\n"
                 "\r\n"
                 "[Phrase2]\n"
                 "num=2.5\n"
                 "02=not two\n"
                 "2=two\n"
                 "[PHRASE1]\r\n"
                 "3=in the later section\r\n"
                 "6=in the later section\r\n")));
    classIniFile ini;
    ini.SetIniPath(p.folder.path(), QString::fromLatin1(PhraseFileName));
    const auto lookedUp = [&](const char* section, int count) {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << ini.GetIniKey(QString::fromLatin1(section), QString::number(i));
        return lines;
    };
    EXPECT_EQ(p.Load(1), lookedUp("Phrase1", 6));
    EXPECT_EQ(p.Load(2), lookedUp("Phrase2", 2));
    EXPECT_EQ(p.Load(1), (QStringList{U("快点吧"), U("等一下"), QString(), QString(), U("x=y"), QString()}));
    EXPECT_EQ(p.Load(2), (QStringList{QString(), U("two")}));
}

// Counts the times the file is opened while it lives.
class OpenCounter {
public:
    explicit OpenCounter(const QString& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        watching_ = fd_ >= 0 && inotify_add_watch(fd_, QFile::encodeName(path).constData(),
                                                  IN_OPEN | IN_CLOSE_NOWRITE) >= 0;
    }
    ~OpenCounter() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool Watching() const { return watching_; }
    // The opens since the last call. Each open is followed by its close, so no two events in a row are the
    // same and the queue joins none.
    int Opens() {
        int opens = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) return opens;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                if (e->mask & IN_OPEN) ++opens;
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
    }

private:
    int fd_;
    bool watching_ = false;
};

// A file of the largest size the INI class reads, each list at the largest count: read once, not once per
// phrase.
TEST(PhraseFile, AFullSizeFileWithTheLargestCountIsReadOnce) {
    constexpr int Largest = 32767;
    QByteArray text;
    for (const char* section : {"Phrase1", "Phrase2"}) {
        text += QByteArray("[") + section + "]\r\nnum=" + QByteArray::number(Largest) + "\r\n";
        for (int i = 1; i <= Largest; ++i) {
            if (i % 1000 == 7) continue;  // a few missing keys
            text += QByteArray::number(i) + "=p" + QByteArray::number(i) + "\r\n";
        }
    }
    const qsizetype room = classIniFile::MaxFileBytes - text.size() - 3;
    ASSERT_GT(room, 0);
    text += ';' + QByteArray(room, 'x') + "\r\n";
    ASSERT_EQ(text.size(), classIniFile::MaxFileBytes);

    PhraseFolder p;
    p.Write(text);
    OpenCounter counter(p.folder.filePath(QString::fromLatin1(PhraseFileName)));
    ASSERT_TRUE(counter.Watching());
    PlainListBox l1, l2;
    LoadPhraseLists(p.folder.path(), l1, l2);
    EXPECT_EQ(counter.Opens(), 1);

    for (const PlainListBox* list : {&l1, &l2}) {
        ASSERT_EQ(list->items.size(), Largest);
        EXPECT_EQ(list->items.front(), U("p1"));
        EXPECT_EQ(list->items[6], QString());  // key 7
        EXPECT_EQ(list->items[1006], QString());
        EXPECT_EQ(list->items[1007], U("p1008"));
        EXPECT_EQ(list->items.back(), U("p32767"));
    }
}

TEST(PhraseFile, CountsTheNumValue) {
    struct Case {
        const char* num;
        int count;
    };
    static const Case cases[] = {{"2", 2}, {"2.5", 2}, {"3.5", 4}, {"2.6", 3},  {"x", 0},
                                 {"", 0},  {"-1", 0},  {" 4 ", 4}, {"99999", 0}};
    for (const Case& k : cases)
        EXPECT_EQ(std::max(0, PhraseCount(QString::fromLatin1(k.num))), k.count) << k.num;
}

TEST(GameChatServices, FiltersReceivedLinesIntoTheLogAndReadsThePhrasesOnce) {
    test::TestRuntime trt;
    test::ProgramClient c(trt.rt);
    {
        QFile f(QDir(trt.rt.programFolder).filePath(QString::fromLatin1(PhraseFileName)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ToAnsi(U("[Phrase1]\nnum=1\n1=快点吧\n")));
    }
    ASSERT_NE(dynamic_cast<GameChatServices*>(c.chat.get()), nullptr);
    EXPECT_EQ(c.chat->PhraseList(1).ListCount(), 1);
    EXPECT_EQ(c.chat->PhraseList(1).List(0), U("快点吧"));
    QFile::remove(QDir(trt.rt.programFolder).filePath(QString::fromLatin1(PhraseFileName)));
    EXPECT_EQ(c.chat->PhraseList(1).ListCount(), 1);  // read once

    c.table.Own().Wind = 8;
    ShowReceivedChat(c, {4, 0, 0, U("(老王)说道: 他妈的好牌")});
    ASSERT_EQ(c.chat->TalkList().ListCount(), 1);
    EXPECT_EQ(c.chat->TalkList().List(0), U(" 老王说道: 好牌"));  // the log indents its lines
}

}  // namespace
}  // namespace tovrak
