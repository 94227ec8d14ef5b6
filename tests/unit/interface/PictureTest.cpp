/*
 * Checks that drawing recorded in a BPicture plays back to the same pixels as drawing done
 * directly, and that its archived form is either restored faithfully or refused. The drawing
 * functions take a DrawTarget, so one function can drive a Painter for the expected frame and a
 * PictureRecorder for the picture under test. Malformed operation streams are built by hand with
 * PictureWriter and wrapped in an otherwise valid archive, which must instantiate to null. Where a
 * test body holds its own recorder, the recorder sits in an inner block so that it is gone before
 * the picture is read.
 */
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PainterTestSupport.h"
#include "app/AppDefs.h"
#include "app/Message.h"
#include "interface/Bitmap.h"
#include "interface/Font.h"
#include "interface/Picture.h"
#include "interface/PictureFormat.h"
#include "interface/PictureWriter.h"
#include "interface/PictureRecorder.h"

namespace zolt::testing {
namespace {

// BRect edges are inclusive, so 0 to 12 gives 13 pixels a side. The pixels are written as one run,
// which works because a row of 13 four-byte pixels is 52 bytes and needs no padding.
std::unique_ptr<BBitmap> Image13() {
  auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, 12, 12), B_RGB32);
  auto* bits = static_cast<uint32*>(bitmap->Bits());
  // The largest product is 168 * 40503 = 6804504, below 2^24, so the alpha byte stays 0xff and
  // each pixel gets a different colour.
  for (int32 i = 0; i < 13 * 13; ++i) bits[i] = 0xff000000u | uint32(i * 40503u);
  // Index 20 is row 1, column 7. B_OP_OVER skips pixels of this colour, so replay must keep both
  // the mode and the exact pixel value to match.
  bits[20] = PackColor(B_TRANSPARENT_COLOR);
  return bitmap;
}

// What a view records for a picture button: its state, then one image at the origin.
void StateAndImage(DrawTarget& t) {
  // Built on the first call and shared by later ones, so direct drawing and recording use the same
  // image.
  static const auto image = Image13();
  t.SetHighColor(kBlack);
  t.SetLowColor(make_color(219, 219, 219));
  t.SetPenSize(1);
  t.SetDrawingMode(B_OP_OVER);
  t.SetOrigin(BPoint(0, 0));
  t.SetFont(*be_plain_font);
  t.DrawBitmap(image.get(), image->Bounds(), image->Bounds());
}

struct Drawing {
  const char* name;
  std::function<void(DrawTarget&)> draw;
};

// Tests further down pick entries 0 and 1 by index, so new drawings belong after those two.
const Drawing kDrawings[] = {
    {"StateAndImage", StateAndImage},
    {"Shapes",
     [](DrawTarget& t) {
       t.SetHighColor(kRed);
       t.StrokeLine(BPoint(0, 0), BPoint(30, 12));
       t.SetPenSize(3);
       t.StrokeLine(BPoint(2, 40), BPoint(40, 44));
       t.SetPenSize(1);
       t.StrokeRect(BRect(1, 1, 20, 10));
       t.FillRect(BRect(30, 30, 35, 38));
       t.FillRectWith(BRect(40, 2, 45, 6), kBlack);
       t.StrokeRoundRect(BRect(2, 14, 28, 26), 4, 3);
       t.FillRoundRect(BRect(32, 14, 60, 26), 5, 5);
       t.FillEllipse(BRect(5, 45, 25, 60));
       t.SetHighColor(kBlack);
       t.StrokeEllipse(BRect(5, 45, 25, 60));
       t.FillArc(BRect(40, 40, 60, 60), 30, 120);
       // The negative span sweeps the other way, from 200 degrees back to 110.
       t.StrokeArc(BRect(40, 40, 60, 60), 200, -90);
       const BPoint pts[] = {BPoint(10, 30), BPoint(20, 28), BPoint(25, 40), BPoint(8, 38)};
       t.FillPolygon(pts);
       t.StrokePolygon(pts, false);
       t.FillTriangle(BPoint(50, 0), BPoint(63, 10), BPoint(45, 12));
       t.StrokeTriangle(BPoint(50, 0), BPoint(63, 10), BPoint(45, 12));
     }},
    {"StateStackAndModes",
     [](DrawTarget& t) {
       // The origin, colour and mode set here must end at PopState. The blue rect lands at 10 to
       // 30 on both axes, while the erase after the pop starts at the frame's own corner.
       t.PushState();
       t.SetOrigin(BPoint(10, 10));
       t.SetHighColor(make_color(0, 0, 255, 100));
       t.SetDrawingMode(B_OP_ALPHA);
       t.FillRect(BRect(0, 0, 20, 20));
       t.PopState();
       t.SetLowColor(kRed);
       // Erasing paints with the low colour, which is why red is set as low rather than high.
       t.SetDrawingMode(B_OP_ERASE);
       t.FillRect(BRect(0, 0, 5, 5));
     }},
    {"Text",
     [](DrawTarget& t) {
       BFont font(be_bold_font);
       font.SetSize(12);
       t.SetFont(font);
       t.DrawString("Zolt", 4, BPoint(4, 20));
       // The same font object is changed and set again, so the recording has to keep two different
       // font states, one for each string.
       font.SetRotation(90);
       t.SetFont(font);
       t.DrawString("Volumes", 7, BPoint(50, 60));
     }},
    {"TiledImage",
     [](DrawTarget& t) {
       // This image is destroyed when the function returns, before a recorded picture is played,
       // so the recording must carry the pixels itself.
       const auto image = Image13();
       t.TileBitmap(image.get(), BRect(0, 0, 50, 40), BPoint(3, 4));
       // Scales a 7 x 7 part of the image up to 24 x 24.
       t.DrawBitmap(image.get(), BRect(2, 2, 8, 8), BRect(40, 40, 63, 63));
     }},
    {"NestedPicture",
     [](DrawTarget& t) {
       // The inner picture is also gone by the time the outer one plays, so its operations have to
       // be stored inside the outer recording.
       BPicture inner;
       {
         PictureRecorder recorder(inner);
         recorder.SetHighColor(kRed);
         recorder.FillEllipse(BRect(0, 0, 10, 10));
       }
       t.DrawPicture(&inner, BPoint(20, 20));
       t.FillRect(BRect(0, 0, 3, 3));  // the nested picture left the high colour alone
     }},
};

class PictureReplay : public PainterFixture, public ::testing::WithParamInterface<Drawing> {
 protected:
  // Returns a copy of the 64 x 64 frame, so the result stays valid when the frame is filled or
  // painted again.
  std::vector<uint32> Pixels() const { return {frame_.Pixels(), frame_.Pixels() + 64 * 64}; }
};

TEST_P(PictureReplay, PlaysAsDrawnDirectly) {
  GetParam().draw(painter_);
  const std::vector<uint32> direct = Pixels();
  // A drawing that left the frame white would make the comparison below pass without proving
  // anything.
  ASSERT_NE(direct, std::vector<uint32>(64 * 64, 0xffffffffu));

  BPicture picture;
  {
    PictureRecorder recorder(picture);
    GetParam().draw(recorder);
  }
  // A new frame and painter are used because painter_ still holds whatever state the direct
  // drawing left, such as a colour or pen size.
  Framebuffer frame(64, 64);
  frame.Fill(kWhite);
  Painter painter(frame);
  painter.DrawPicture(&picture, BPoint(0, 0));
  EXPECT_EQ(std::vector<uint32>(frame.Pixels(), frame.Pixels() + 64 * 64), direct);
}

TEST_P(PictureReplay, SurvivesArchiveFlattenAndInstantiate) {
  GetParam().draw(painter_);
  const std::vector<uint32> direct = Pixels();

  BPicture picture;
  {
    PictureRecorder recorder(picture);
    GetParam().draw(recorder);
  }
  BMessage archive(B_ARCHIVED_OBJECT);
  ASSERT_EQ(picture.Archive(&archive), B_OK);
  std::string flat;
  ASSERT_EQ(archive.Flatten(&flat), B_OK);
  BMessage back;
  ASSERT_EQ(back.Unflatten(flat.data(), ssize_t(flat.size())), B_OK);
  // The class to build is looked up from the "class" field in the archive, hence the cast back to
  // BPicture.
  std::unique_ptr<BArchivable> object(instantiate_object(&back));
  auto* copy = dynamic_cast<BPicture*>(object.get());
  ASSERT_NE(copy, nullptr);

  frame_.Fill(kWhite);
  // Replay starts from a painter with default state, as the direct drawing did.
  Painter fresh(frame_);
  fresh.DrawPicture(copy, BPoint(0, 0));
  EXPECT_EQ(Pixels(), direct);
}

INSTANTIATE_TEST_SUITE_P(Table, PictureReplay, ::testing::ValuesIn(kDrawings),
                         [](const auto& info) { return std::string(info.param.name); });

class PictureFixture : public PainterFixture {
 protected:
  static BPicture Record(const std::function<void(DrawTarget&)>& draw) {
    BPicture picture;
    PictureRecorder recorder(picture);
    draw(recorder);
    return picture;
  }
};

TEST_F(PictureFixture, ArchiveHoldsTheResourceFields) {
  const BPicture picture = Record(StateAndImage);
  BMessage archive(B_ARCHIVED_OBJECT);
  ASSERT_EQ(picture.Archive(&archive), B_OK);
  EXPECT_STREQ(archive.FindString("class"), "BPicture");
  EXPECT_EQ(archive.FindInt32("_ver"), 1);
  int8 endian = -1;
  ASSERT_EQ(archive.FindInt8("_endian", &endian), B_OK);
  EXPECT_EQ(endian, 0);
  const void* data = nullptr;
  ssize_t size = 0;
  ASSERT_EQ(archive.FindData("_data", B_RAW_TYPE, &data, &size), B_OK);
  // This has to hold before the memcmp below, which reads that many bytes from both buffers.
  ASSERT_EQ(size_t(size), picture.Data().size());
  EXPECT_EQ(std::memcmp(data, picture.Data().data(), size_t(size)), 0);
  // The image with its 13 x 13 pixels is inside.
  EXPECT_GT(size, 13 * 13 * 4);
}

TEST_F(PictureFixture, DrawingAtAPointOffsetsEverything) {
  painter_.SetOrigin(BPoint(7, 9));
  kDrawings[1].draw(painter_);
  const std::vector<uint32> direct(frame_.Pixels(), frame_.Pixels() + 64 * 64);
  frame_.Fill(kWhite);
  // painter_ keeps the origin (7, 9) and the drawing's leftover state, so the replay gets a new
  // painter on the same frame.
  Painter painter(frame_);
  const BPicture picture = Record(kDrawings[1].draw);
  // The painter's origin and the point given to DrawPicture add up: (4, 4) + (3, 5) = (7, 9), the
  // origin of the direct drawing.
  painter.SetOrigin(BPoint(4, 4));
  painter.DrawPicture(&picture, BPoint(3, 5));
  EXPECT_EQ(std::vector<uint32>(frame_.Pixels(), frame_.Pixels() + 64 * 64), direct);
}

TEST_F(PictureFixture, DrawPictureRestoresTheCallersState) {
  // The recording leaves the colour, origin and mode changed and its pushes and pops unbalanced,
  // and none of it may reach the caller.
  const BPicture picture = Record([](DrawTarget& t) {
    t.SetHighColor(kRed);
    t.SetOrigin(BPoint(30, 30));
    t.PushState();
    t.SetPenSize(5);
    t.PopState();
    t.PopState();   // unmatched: ignored
    t.PushState();  // left open: popped at the end
    t.SetDrawingMode(B_OP_ALPHA);
  });
  painter_.SetHighColor(kBlack);
  painter_.SetOrigin(BPoint(1, 2));
  // The caller has a state of its own on the stack, which the unmatched pop inside the picture
  // could take by mistake.
  painter_.PushState();
  painter_.SetPenSize(2);
  painter_.DrawPicture(&picture, BPoint(0, 0));
  EXPECT_EQ(painter_.CurrentState().high, kBlack);
  EXPECT_EQ(painter_.CurrentState().origin, BPoint(1, 2));
  EXPECT_EQ(painter_.CurrentState().pen_size, 2.0f);
  EXPECT_EQ(painter_.CurrentState().mode, B_OP_COPY);
  painter_.PopState();
  // The caller's pop brings back pen size 1, so playing the picture left the stack at the depth it
  // had before.
  EXPECT_EQ(painter_.CurrentState().pen_size, 1.0f);
}

TEST_F(PictureFixture, CopiesKeepTheirOwnOperations) {
  BPicture original = Record([](DrawTarget& t) { t.FillRect(BRect(0, 0, 1, 1)); });
  // Both copies are made before the original is recorded again, so shared storage would show up as
  // the wrong rect.
  const BPicture copy(original);
  BPicture assigned;
  assigned = original;
  {
    PictureRecorder again(original);  // replaces what the original held
    again.FillRect(BRect(10, 10, 11, 11));
  }
  // The cast gives both list entries the type const BPicture*, which the braced list needs in
  // order to deduce its element type.
  for (const BPicture* p : {&copy, static_cast<const BPicture*>(&assigned)}) {
    frame_.Fill(kWhite);
    painter_.DrawPicture(p, BPoint(0, 0));
    EXPECT_EQ(Painted(), PixelsInRects({BRect(0, 0, 1, 1)}));
  }
  frame_.Fill(kWhite);
  painter_.DrawPicture(&original, BPoint(0, 0));
  EXPECT_EQ(Painted(), PixelsInRects({BRect(10, 10, 11, 11)}));
}

TEST_F(PictureFixture, PlayStopsAtTheFirstBadOperation) {
  // The stream becomes a good rect, a bad operation and another good rect. Only the first may be
  // painted: playing keeps what came before the error and skips all that follows.
  BPicture picture = Record([](DrawTarget& t) { t.FillRect(BRect(0, 0, 1, 1)); });
  const BPicture tail = Record([](DrawTarget& t) { t.FillRect(BRect(5, 5, 6, 6)); });
  std::vector<uint8>& data = picture.MutableData();
  PictureWriter writer(data);
  writer.Begin(PictureOp::kFillRect);
  writer.PutFloat(1);  // a rect needs 16 bytes
  writer.End();
  // The tail is sound by itself, so only the bad operation ahead of it keeps it from being
  // painted.
  data.insert(data.end(), tail.Data().begin(), tail.Data().end());
  painter_.SetHighColor(kBlack);
  picture.Play(painter_);
  EXPECT_EQ(Painted(), PixelsInRects({BRect(0, 0, 1, 1)}));
}

// Streams that are malformed in one way each.
struct BadStream {
  const char* name;
  std::function<void(PictureWriter&)> write;
};

// Frames one operation: a two-byte code, a four-byte payload size, then whatever the callback
// writes. The callback must write to this same writer.
void Op(PictureWriter& w, PictureOp op, const std::function<void()>& payload) {
  w.Begin(op);
  payload();
  w.End();
}

// Builds the stream from the inside out: each level is a point followed by the complete stream of
// the level below. The innermost level holds an empty picture, so Nest(w, 1) writes 14 bytes, 6 of
// header and 8 of point, and each further level adds 14 more.
void Nest(PictureWriter& w, int depth) {
  std::vector<uint8> inner;
  PictureWriter innerWriter(inner);
  if (depth > 1) Nest(innerWriter, depth - 1);
  Op(w, PictureOp::kDrawPicture, [&] {
    w.PutPoint(BPoint(1, 1));
    w.Bytes(inner.data(), inner.size());
  });
}

// The test puts each of these after a sound operation, and apart from its one defect the stream is
// meant to be well formed.
const BadStream kBadStreams[] = {
    {"UnknownOp", [](PictureWriter& w) { Op(w, PictureOp(0x7777), [] {}); }},
    {"ShortRect", [](PictureWriter& w) { Op(w, PictureOp::kFillRect, [&] { w.PutFloat(1), w.PutFloat(2); }); }},
    {"LongColor", [](PictureWriter& w) { Op(w, PictureOp::kHighColor, [&] { w.Put32(0), w.Put8(1); }); }},
    {"BadDrawingMode", [](PictureWriter& w) { Op(w, PictureOp::kDrawingMode, [&] { w.Put32(99); }); }},
    {"PolygonClosedFlag",
     [](PictureWriter& w) { Op(w, PictureOp::kStrokePolygon, [&] { w.Put8(2), w.PutPoint(BPoint(1, 1)); }); }},
    {"PolygonWithoutPoints", [](PictureWriter& w) { Op(w, PictureOp::kFillPolygon, [] {}); }},
    {"PolygonHalfPoint",
     [](PictureWriter& w) { Op(w, PictureOp::kFillPolygon, [&] { w.PutPoint(BPoint(1, 1)), w.PutFloat(3); }); }},
    {"FontWithoutFamily",
     [](PictureWriter& w) { Op(w, PictureOp::kFont, [&] { w.PutFloat(10), w.PutFloat(0), w.Put16(0); }); }},
    {"ImageShortOfPixels",
     [](PictureWriter& w) {
       Op(w, PictureOp::kDrawBitmap, [&] {
         w.PutRect(BRect(0, 0, 1, 1)), w.PutRect(BRect(0, 0, 1, 1));
         // Bounds of 0 to 1 mean 2 x 2 pixels. At 8 bytes a row that needs 16 bytes, and only 4
         // follow.
         w.PutRect(BRect(0, 0, 1, 1)), w.Put32(B_RGB32), w.Put32(8), w.Put32(0);
       });
     }},
    {"ImageRowBytesDisagree",
     [](PictureWriter& w) {
       Op(w, PictureOp::kTileBitmap, [&] {
         w.PutRect(BRect(0, 0, 9, 9)), w.PutPoint(BPoint(0, 0));
         // Two 32-bit pixels need 8 bytes a row, but 4 are given. The 8 bytes of pixels do match
         // two rows of 4, so a check of the total size alone would let this pass.
         w.PutRect(BRect(0, 0, 1, 1)), w.Put32(B_RGB32), w.Put32(4), w.Put32(0), w.Put32(0);
       });
     }},
    {"ImageHugeBounds",
     [](PictureWriter& w) {
       Op(w, PictureOp::kDrawBitmap, [&] {
         w.PutRect(BRect(0, 0, 1, 1)), w.PutRect(BRect(0, 0, 1, 1));
         // The sides are about a billion pixels and no pixel data follows. Row bytes times rows
         // exceeds 32 bits, so the size check has to work without overflowing.
         w.PutRect(BRect(0, 0, 1e9f, 1e9f)), w.Put32(B_RGB32), w.Put32(0x7fffffff);
       });
     }},
    {"OpRunsPastTheEnd",
     [](PictureWriter& w) {
       w.Put16(uint16(PictureOp::kFillRect));
       // The header is written by hand so that it can promise 16 bytes while only 4 follow.
       w.Put32(16);
       w.PutFloat(0);
     }},
    {"HeaderCutShort", [](PictureWriter& w) { w.Put16(uint16(PictureOp::kFillRect)), w.Put8(0); }},
    {"NestedTooDeep", [](PictureWriter& w) { Nest(w, kMaxPictureDepth + 2); }},
    {"BadOpInsideNestedPicture",
     [](PictureWriter& w) {
       Op(w, PictureOp::kDrawPicture, [&] {
         w.PutPoint(BPoint(0, 0));
         // The enclosing operation is well formed, so this is caught only if the nested stream is
         // checked as well.
         w.Put16(0x7777), w.Put32(0);
       });
     }},
};

class BadPictureStream : public ::testing::TestWithParam<BadStream> {};

TEST_P(BadPictureStream, InstantiatesToNull) {
  std::vector<uint8> data;
  PictureWriter writer(data);
  // Instantiating must refuse the whole stream although its start is playable, unlike Play, which
  // keeps the operations before a bad one.
  Op(writer, PictureOp::kFillRect, [&] { writer.PutRect(BRect(0, 0, 3, 3)); });  // a sound first op
  GetParam().write(writer);
  BMessage archive(B_ARCHIVED_OBJECT);
  archive.AddString("class", "BPicture");
  archive.AddInt32("_ver", 1);
  archive.AddInt8("_endian", 0);
  archive.AddData("_data", B_RAW_TYPE, data.data(), ssize_t(data.size()));
  std::unique_ptr<BArchivable> object(instantiate_object(&archive));
  EXPECT_EQ(object, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, BadPictureStream, ::testing::ValuesIn(kBadStreams),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureStream, ShallowNestingIsAccepted) {
  std::vector<uint8> data;
  PictureWriter writer(data);
  // One level below the limit must be accepted; the NestedTooDeep stream, two above it, must be
  // refused.
  Nest(writer, kMaxPictureDepth - 1);
  BMessage archive(B_ARCHIVED_OBJECT);
  BPicture picture;
  picture.MutableData() = data;
  ASSERT_EQ(picture.Archive(&archive), B_OK);
  std::unique_ptr<BArchivable> object(instantiate_object(&archive));
  EXPECT_NE(dynamic_cast<BPicture*>(object.get()), nullptr);
}

TEST(PictureStream, TruncatedDataIsRefusedUnlessCutBetweenOperations) {
  BPicture picture;
  {
    PictureRecorder recorder(picture);
    kDrawings[0].draw(recorder);
    kDrawings[1].draw(recorder);
  }
  const std::span<const uint8> full = picture.Data();
  std::vector<size_t> boundaries;
  // Collects the offset at which each operation starts. An operation with a 16-byte payload at
  // offset 0 puts the next one at 6 + 16 = 22.
  for (size_t at = 0; at < full.size();) {
    boundaries.push_back(at);
    uint32 size;
    // The size field sits two bytes into the header and may be unaligned, so it is copied out
    // rather than read through a pointer.
    std::memcpy(&size, full.data() + at + 2, 4);
    at += kPictureOpHeader + size;
  }
  // Cut 0 counts as a boundary, so an archive with empty data is expected to give a picture. Any
  // cut inside a header or payload must give null.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    BMessage archive(B_ARCHIVED_OBJECT);
    archive.AddString("class", "BPicture");
    archive.AddInt32("_ver", 1);
    archive.AddInt8("_endian", 0);
    archive.AddData("_data", B_RAW_TYPE, full.data(), ssize_t(cut));
    std::unique_ptr<BArchivable> object(instantiate_object(&archive));
    const bool boundary = std::find(boundaries.begin(), boundaries.end(), cut) != boundaries.end();
    EXPECT_EQ(object != nullptr, boundary) << "cut at " << cut;
  }
}

struct CorruptArchive {
  const char* name;
  // Changes a sound archive in place, so the damage done here is the only reason for a refusal.
  std::function<void(BMessage&)> spoil;
};

class CorruptPictureArchive : public ::testing::TestWithParam<CorruptArchive> {};

TEST_P(CorruptPictureArchive, InstantiatesToNull) {
  BPicture picture;
  {
    PictureRecorder recorder(picture);
    StateAndImage(recorder);
  }
  BMessage archive(B_ARCHIVED_OBJECT);
  ASSERT_EQ(picture.Archive(&archive), B_OK);
  GetParam().spoil(archive);
  std::unique_ptr<BArchivable> object(instantiate_object(&archive));
  EXPECT_EQ(object, nullptr);
  // Instantiate is also called directly, without the lookup by class name, so it has to reject the
  // archive by its own checks, a wrong class included.
  EXPECT_EQ(BPicture::Instantiate(&archive), nullptr);
}

const CorruptArchive kCorruptArchives[] = {
    {"NoData", [](BMessage& m) { m.RemoveName("_data"); }},
    {"NoVersion", [](BMessage& m) { m.RemoveName("_ver"); }},
    {"OtherVersion", [](BMessage& m) { m.ReplaceInt32("_ver", 2); }},
    {"NoEndian", [](BMessage& m) { m.RemoveName("_endian"); }},
    {"BigEndian", [](BMessage& m) { m.ReplaceInt8("_endian", 1); }},
    {"WrongClass", [](BMessage& m) { m.ReplaceString("class", "BBitmap"); }},
    {"DataOfAnotherType",
     [](BMessage& m) {
       // The old field goes first so that the name can come back holding a different type.
       m.RemoveName("_data");
       m.AddInt32("_data", 7);
     }},
    {"TruncatedData",
     [](BMessage& m) {
       const void* data = nullptr;
       ssize_t size = 0;
       m.FindData("_data", B_RAW_TYPE, &data, &size);
       // The bytes are copied out first because data points into the message that ReplaceData is
       // about to change. Dropping one byte leaves the final image operation short of its
       // announced size.
       const std::string cut(static_cast<const char*>(data), size_t(size - 1));
       m.ReplaceData("_data", B_RAW_TYPE, cut.data(), ssize_t(cut.size()));
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, CorruptPictureArchive, ::testing::ValuesIn(kCorruptArchives),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zolt::testing
