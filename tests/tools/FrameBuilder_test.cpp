/*
 * Pins the byte layout of a 272-byte server frame from both ends: a frame is built field by field,
 * compared with a table of raw bytes, then read back through FrameReader. Values or offsets that
 * do not fit must throw, in the builder and in the reader alike. SplitFrames is checked for
 * cutting a byte stream back into frames.
 */
#include "frames/FrameBuilder.h"

#include <gtest/gtest.h>

#include "frames/FrameReader.h"
#include "platform/Gbk.h"

namespace tovrak::frames {
namespace {

TEST(FrameBuilder, FieldsLandInTheirBytesAndNowhereElse) {
    // The command and the four words are big-endian, the words starting at byte 8: -2 lands as FF
    // FE in bytes 8 and 9. The values differ byte by byte so that a swapped order cannot pass.
    const FrameBuilder b = FrameBuilder(0x0113)
                               .A(1)
                               .Seat(8)
                               .B(0xFF)
                               .Words(-2, 0x1234, 0, 65535)
                               .LE32(20, 0x01020304)
                               .LE64(24, 0x1122334455667788ull)
                               .BE32(236, 272)
                               .Text(40, QString::fromUtf8("你a"))
                               .Session(0xAB, 0xCD)
                               .LE32(268, -1);
    ServerFrame expected{};
    // Bytes not listed must stay zero, such as 12 and 13 for the third word. 272 is 0x0110, hence
    // 1 and 0x10 at 238 and 239; the Chinese character takes two bytes in GBK.
    const std::pair<int, std::uint8_t> bytes[] = {
        {2, 0x01},   {3, 0x13},   {5, 1},      {6, 8},      {7, 0xFF},   {8, 0xFF},   {9, 0xFE},
        {10, 0x12},  {11, 0x34},  {14, 0xFF},  {15, 0xFF},  {20, 0x04},  {21, 0x03},  {22, 0x02},
        {23, 0x01},  {24, 0x88},  {25, 0x77},  {26, 0x66},  {27, 0x55},  {28, 0x44},  {29, 0x33},
        {30, 0x22},  {31, 0x11},  {40, 0xC4},  {41, 0xE3},  {42, 'a'},   {238, 1},    {239, 0x10},
        {260, 0xAB}, {261, 0xCD}, {268, 0xFF}, {269, 0xFF}, {270, 0xFF}, {271, 0xFF},
    };
    for (auto [at, v] : bytes) expected[at] = v;
    EXPECT_EQ(b.Frame(), expected);
    EXPECT_EQ(b.ToBytes().size(), FrameSize);

    const FrameReader r(b.Frame());
    EXPECT_EQ(r.Command(), 0x0113);
    EXPECT_EQ(r.A(), 1);
    EXPECT_EQ(r.Seat(), 8);
    EXPECT_EQ(r.B(), 255);
    EXPECT_EQ(r.Word(0), -2);
    EXPECT_EQ(r.Word(1), 0x1234);
    // Words read back signed, so 65535 returns as -1.
    EXPECT_EQ(r.Word(3), -1);
    EXPECT_EQ(r.LE32(20), 0x01020304u);
    EXPECT_EQ(r.LE64(24), 0x1122334455667788ull);
    EXPECT_EQ(r.BE32(236), 272u);
    EXPECT_EQ(r.Text(40, 16), QString::fromUtf8("你a"));
    EXPECT_EQ(r.Session(0), 0xAB);
    EXPECT_EQ(r.LE32(268), 0xFFFFFFFFu);
}

TEST(FrameBuilder, MisuseThrowsInsteadOfBuildingAnotherFrame) {
    FrameBuilder b;
    EXPECT_THROW(b.U8(272, 0), std::invalid_argument);
    EXPECT_THROW(b.U8(-1, 0), std::invalid_argument);
    EXPECT_THROW(b.U8(0, 256), std::invalid_argument);
    EXPECT_THROW(b.Word(4, 0), std::invalid_argument);
    EXPECT_THROW(b.Word(0, 65536), std::invalid_argument);
    // Eight bytes from 265 would end at 272, one past the last valid offset, 271.
    EXPECT_THROW(b.LE64(265, 0), std::invalid_argument);
    EXPECT_THROW(b.Text(270, QStringLiteral("abc")), std::invalid_argument);
    // The one builder has been through all the failed calls, so this also shows that none of them
    // wrote part of its value before throwing.
    EXPECT_EQ(b.Frame(), ServerFrame{});
    EXPECT_THROW(FrameReader(QByteArray(271, '\0')), std::invalid_argument);
    EXPECT_THROW(FrameReader(ServerFrame{}).LE32(270), std::invalid_argument);
}

TEST(FrameReader, SplitFramesKeepsWholeFramesInOrder) {
    // The last 100 bytes are less than a frame and must not come out as one.
    QByteArray stream = FrameBuilder(1).ToBytes() + FrameBuilder(2).ToBytes() + QByteArray(100, 'x');
    const auto frames = SplitFrames(stream);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(FrameReader(frames[0]).Command(), 1);
    EXPECT_EQ(FrameReader(frames[1]).Command(), 2);
}

}  // namespace
}  // namespace tovrak::frames
