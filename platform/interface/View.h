// BView: a rectangle of a window that draws itself and takes input. Views form
// a tree: a view owns its children (deletes them with itself), draws them after
// itself in the order they were added (later ones on top) and hit-tests them
// from the last to the first. Once attached, a view is used only by the thread
// that holds its window's lock (debug builds check it: interface/WindowLock.h).
// Drawing calls forward to the current DrawTarget: the window's painter (during
// an update, or straight into the framebuffer outside one) or a picture
// recorder between BeginPicture and EndPicture.
//
// Sections: construction | hooks | tree | geometry | input | colours and
// state | drawing | internals.
#pragma once

#include <memory>
#include <vector>

#include "app/Handler.h"
#include "interface/DrawTarget.h"
#include "interface/Font.h"
#include "interface/InterfaceDefs.h"
#include "support/Point.h"
#include "support/Rect.h"
#include "surface/GraphicsDefs.h"

class BBitmap;
class BMessage;
class BPicture;
class BScrollBar;
class BWindow;

namespace zolt {
struct ViewState;
class PictureRecorder;
class WindowInternals;
}  // namespace zolt

class BView : public BHandler {
 public:
  BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
  ~BView() override;  // deletes the children; must be detached (RemoveChild) first if attached

  // Hooks, called with the window locked on the window's thread. An update
  // paints the view colour (unless B_TRANSPARENT_COLOR), then the view bitmap,
  // then Draw (only with B_WILL_DRAW), the children, then DrawAfterChildren.
  virtual void AttachedToWindow();
  virtual void AllAttached();
  virtual void DetachedFromWindow();
  virtual void AllDetached();
  virtual void Draw(BRect updateRect);
  virtual void DrawAfterChildren(BRect updateRect);
  virtual void MouseDown(BPoint where);
  virtual void MouseUp(BPoint where);
  virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
  virtual void KeyDown(const char* bytes, int32 numBytes);
  virtual void KeyUp(const char* bytes, int32 numBytes);
  virtual void Pulse();
  virtual void FrameMoved(BPoint newPosition);
  virtual void FrameResized(float newWidth, float newHeight);
  virtual void WindowActivated(bool active);
  virtual void MakeFocus(bool focused = true);
  void MessageReceived(BMessage* message) override;            // default: to the parent, then the window
  virtual void GetPreferredSize(float* width, float* height);  // default: the current size
  virtual void ResizeToPreferred();
  // A scroll view that takes this view as its target tells it so.
  virtual void TargetedByScrollView(BView* scrollView);

  // Tree.
  void AddChild(BView* child, BView* before = nullptr);
  bool RemoveChild(BView* child);  // the caller owns the child again
  bool RemoveSelf();
  int32 CountChildren() const;
  BView* ChildAt(int32 index) const;
  BView* NextSibling() const;
  BView* PreviousSibling() const;
  BView* Parent() const;
  BWindow* Window() const;
  BView* FindView(const char* name) const;  // this view or a descendant

  // Geometry. Frame: in the parent's coordinates; Bounds: the view's own, its
  // left-top being the scroll offset.
  BRect Frame() const;
  BRect Bounds() const;
  void MoveTo(BPoint where);
  void MoveTo(float x, float y);
  void MoveBy(float dx, float dy);
  void ResizeTo(float width, float height);
  void ResizeBy(float dw, float dh);
  virtual void ScrollTo(BPoint where);
  void ScrollTo(float x, float y);
  void ScrollBy(float dx, float dy);
  uint32 ResizingMode() const;
  virtual void SetResizingMode(uint32 mode);
  uint32 Flags() const;
  virtual void SetFlags(uint32 flags);
  virtual void Show();
  virtual void Hide();
  bool IsHidden() const;  // hidden itself, through an ancestor, or the window hidden
  bool IsHidden(const BView* lookingFrom) const;

  void ConvertToParent(BPoint* p) const;
  BPoint ConvertToParent(BPoint p) const;
  void ConvertFromParent(BPoint* p) const;
  BPoint ConvertFromParent(BPoint p) const;
  void ConvertToParent(BRect* r) const;
  BRect ConvertToParent(BRect r) const;
  void ConvertFromParent(BRect* r) const;
  BRect ConvertFromParent(BRect r) const;
  void ConvertToScreen(BPoint* p) const;
  BPoint ConvertToScreen(BPoint p) const;
  void ConvertFromScreen(BPoint* p) const;
  BPoint ConvertFromScreen(BPoint p) const;
  void ConvertToScreen(BRect* r) const;
  BRect ConvertToScreen(BRect r) const;
  void ConvertFromScreen(BRect* r) const;
  BRect ConvertFromScreen(BRect r) const;

  // Input.
  // checkMessageQueue: takes the oldest pointer event still queued for the
  // window (that event is then not delivered), else the latest known state.
  void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);
  // Until the buttons are released, pointer events (B_POINTER_EVENTS) go to this
  // view wherever the pointer is. Valid only during a B_MOUSE_DOWN dispatch.
  status_t SetMouseEventMask(uint32 mask, uint32 options = 0);
  bool IsFocus() const;

  // Colours and drawing state.
  virtual void SetViewColor(rgb_color color);
  void SetViewColor(uint8 r, uint8 g, uint8 b, uint8 a = 255);
  rgb_color ViewColor() const;
  virtual void SetHighColor(rgb_color color);
  void SetHighColor(uint8 r, uint8 g, uint8 b, uint8 a = 255);
  rgb_color HighColor() const;
  virtual void SetLowColor(rgb_color color);
  void SetLowColor(uint8 r, uint8 g, uint8 b, uint8 a = 255);
  rgb_color LowColor() const;
  // The bitmap is copied. src in the bitmap, dst in the view; with
  // B_TILE_BITMAP it repeats over the whole view from dst's left-top. The image
  // stays put in the view's coordinates whatever followFlags say.
  void SetViewBitmap(const BBitmap* bitmap, BRect srcRect, BRect dstRect,
                     uint32 followFlags = B_FOLLOW_TOP | B_FOLLOW_LEFT, uint32 options = B_TILE_BITMAP);
  void SetViewBitmap(const BBitmap* bitmap, uint32 followFlags = B_FOLLOW_TOP | B_FOLLOW_LEFT,
                     uint32 options = B_TILE_BITMAP);
  void ClearViewBitmap();

  virtual void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
  void GetFont(BFont* font) const;
  void SetFontSize(float size);
  float StringWidth(const char* text) const;
  float StringWidth(const char* text, int32 length) const;
  void GetFontHeight(font_height* height) const;
  virtual void SetPenSize(float size);
  float PenSize() const;
  virtual void SetDrawingMode(drawing_mode mode);
  drawing_mode DrawingMode() const;
  void PushState();
  void PopState();
  void MovePenTo(BPoint where);
  void MovePenTo(float x, float y);
  void MovePenBy(float dx, float dy);
  BPoint PenLocation() const;

  // Drawing. Clipped to the view, its ancestors and (during an update) the
  // update region.
  void BeginPicture(BPicture* picture);  // records instead of drawing
  BPicture* EndPicture();
  void Invalidate();
  void Invalidate(BRect rect);
  void Flush() const;
  void Sync() const;

  void StrokeLine(BPoint to, pattern p = B_SOLID_HIGH);
  void StrokeLine(BPoint from, BPoint to, pattern p = B_SOLID_HIGH);
  void StrokeRect(BRect r, pattern p = B_SOLID_HIGH);
  void FillRect(BRect r, pattern p = B_SOLID_HIGH);
  void StrokeRoundRect(BRect r, float xRadius, float yRadius, pattern p = B_SOLID_HIGH);
  void FillRoundRect(BRect r, float xRadius, float yRadius, pattern p = B_SOLID_HIGH);
  void StrokeEllipse(BRect r, pattern p = B_SOLID_HIGH);
  void StrokeEllipse(BPoint center, float xRadius, float yRadius, pattern p = B_SOLID_HIGH);
  void FillEllipse(BRect r, pattern p = B_SOLID_HIGH);
  void FillEllipse(BPoint center, float xRadius, float yRadius, pattern p = B_SOLID_HIGH);
  void StrokeArc(BRect r, float startAngle, float arcAngle, pattern p = B_SOLID_HIGH);
  void StrokeArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle,
                 pattern p = B_SOLID_HIGH);
  void FillArc(BRect r, float startAngle, float arcAngle, pattern p = B_SOLID_HIGH);
  void FillArc(BPoint center, float xRadius, float yRadius, float startAngle, float arcAngle, pattern p = B_SOLID_HIGH);
  void StrokePolygon(const BPoint* points, int32 count, bool closed = true, pattern p = B_SOLID_HIGH);
  void FillPolygon(const BPoint* points, int32 count, pattern p = B_SOLID_HIGH);
  void StrokeTriangle(BPoint a, BPoint b, BPoint c, pattern p = B_SOLID_HIGH);
  void FillTriangle(BPoint a, BPoint b, BPoint c, pattern p = B_SOLID_HIGH);
  void InvertRect(BRect r);
  // Lines gathered and drawn at EndLineArray, each in its own colour.
  void BeginLineArray(int32 count);
  void AddLine(BPoint from, BPoint to, rgb_color color);
  void EndLineArray();
  void DrawChar(char c);  // at the pen
  void DrawChar(char c, BPoint baseline);
  void DrawString(const char* text);  // at the pen, which moves past the text
  void DrawString(const char* text, BPoint baseline);
  void DrawString(const char* text, int32 length, BPoint baseline);
  void DrawBitmap(const BBitmap* bitmap);  // at (0, 0)
  void DrawBitmap(const BBitmap* bitmap, BPoint where);
  void DrawBitmap(const BBitmap* bitmap, BRect dstRect);
  void DrawBitmap(const BBitmap* bitmap, BRect srcRect, BRect dstRect);
  void DrawBitmapAsync(const BBitmap* bitmap, BPoint where);
  void DrawPicture(const BPicture* picture);  // at (0, 0)
  void DrawPicture(const BPicture* picture, BPoint where);

 private:
  friend class BScrollBar;
  friend class BWindow;
  friend class zolt::WindowInternals;

  struct ViewBitmap;
  struct Line {
    BPoint from, to;
    rgb_color color;
  };

  // Runs `op` on the current draw target with the pattern's colour; false when
  // there is nothing to draw on.
  template <typename Op>
  void Paint(pattern p, Op&& op);
  zolt::DrawTarget* Target();
  void SyncTargetState(zolt::DrawTarget& target) const;
  void PaintBackground(zolt::DrawTarget& target);
  void AttachTo(BWindow* window);  // recursive; calls AttachedToWindow, then AllAttached
  void DetachFrom();               // recursive; calls DetachedFromWindow, then AllDetached
  bool HasChild(const BView* child) const;
  void ParentResized(float dw, float dh);  // applies the resizing mode
  void SetFrame(BRect frame, bool notify);
  BPoint OffsetInWindow() const;  // window position of this view's bounds origin
  BRect VisibleInWindow() const;  // the part of this view not clipped by ancestors, window coordinates

  BRect frame_;                           // in the parent's coordinates
  BPoint scroll_;                         // left-top of Bounds()
  std::vector<BScrollBar*> scroll_bars_;  // the bars targeting this view; they follow ScrollTo
  uint32 resizing_mode_;
  uint32 flags_;
  BView* parent_ = nullptr;
  BWindow* window_ = nullptr;
  std::vector<BView*> children_;  // owned
  bool hidden_ = false;
  rgb_color view_color_;
  std::unique_ptr<zolt::ViewState> state_;
  std::vector<std::unique_ptr<zolt::ViewState>> saved_states_;
  std::unique_ptr<ViewBitmap> view_bitmap_;
  std::unique_ptr<zolt::PictureRecorder> recorder_;
  BPicture* recording_ = nullptr;
  std::vector<Line> line_array_;
  zolt::DrawTarget* target_ = nullptr;  // set by the window while drawing on it
  uint32 event_mask_ = 0;
  uint32 event_options_ = 0;
};
