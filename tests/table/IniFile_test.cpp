#include "table/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/Gbk.h"

namespace tovrak {
namespace {

class IniFileTest : public ::testing::Test {
protected:
    QByteArray Bytes() const {
        QFile f(ini.INIFileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void SetBytes(const QByteArray& b) {
        QFile f(ini.INIFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }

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
    EXPECT_FALSE(QFile::exists(ini.INIFileName));
    ini.WriteIniKey("s", "k", "v");
    EXPECT_EQ(ini.GetIniKey("other", "k"), "");
    EXPECT_EQ(ini.GetIniKey("s", "missing"), "");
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

    // Leading blanks are lost on read; the hand history's columns rely on that.
    ini.WriteIniKey("s", "pad", "   12  ");
    EXPECT_EQ(ini.GetIniKey("s", "pad"), "12");
}

TEST_F(IniFileTest, WritesReplaceInPlaceAndAppendToTheirSection) {
    ini.WriteIniKey("A", "one", "1");
    ini.WriteIniKey("B", "x", "bx");
    ini.WriteIniKey("A", "two", "2");
    ini.WriteIniKey("a", "ONE", "uno");  // names match without regard to case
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
    const QByteArray before = Bytes();
    ini.DelIniSec("nothing");
    ini.DelIniKey("B", "nothing");
    EXPECT_EQ(Bytes(), before);
}

TEST_F(IniFileTest, ADamagedFileIsReadAsFarAsItMakesSenseAndWritesKeepTheRest) {
    SetBytes(
        QByteArray("garbage before any section\n[Phrase1\nnum = 2 \n1=\"  quoted  \"\n\xff\xfe\x00zz\n"
                   "[Phrase2]\nnum=1\nno equals sign\n[",
                   95));
    EXPECT_EQ(ini.GetIniKey("Phrase1", "num"), "2");
    EXPECT_EQ(ini.GetIniKey("Phrase1", "1"), "quoted");
    EXPECT_EQ(ini.GetIniKey("Phrase2", "num"), "1");
    EXPECT_EQ(ini.GetIniKey("Phrase2", "no equals sign"), "");

    ini.WriteIniKey("Phrase2", "num", "3");
    EXPECT_EQ(ini.GetIniKey("Phrase1", "num"), "2");
    EXPECT_EQ(ini.GetIniKey("Phrase2", "num"), "3");
    EXPECT_TRUE(Bytes().startsWith("garbage before any section\n[Phrase1\n"));
}

TEST(IniJoinPath, OneSeparatorAtTheJoint) {
    EXPECT_EQ(classIniFile::JoinPath("C:\\app\\\\", "\\\\chat.ini"), "C:\\app/chat.ini");
    EXPECT_EQ(classIniFile::JoinPath("/opt/tovrak", "chat.ini"), "/opt/tovrak/chat.ini");
    EXPECT_EQ(classIniFile::JoinPath("/opt/tovrak//", "//info.DN"), "/opt/tovrak/info.DN");
    EXPECT_EQ(classIniFile::JoinPath("", "x"), "/x");
}

}  // namespace
}  // namespace tovrak
