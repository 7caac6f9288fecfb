// The word filter and the quick-phrase file, and a received line through the program's chat services.
#include "chat/ChatFilter.h"

#include <gtest/gtest.h>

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
