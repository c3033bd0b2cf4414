#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/window/AssertRecorder.h"
#include "ui/controls/ExButton.h"
#include "ui/controls/ExStatic.h"
#include "ui/toolkit/DialogFont.h"

namespace {

constexpr int kWidth = 60;
constexpr int kHeight = 26;
constexpr unsigned char kTextureLight = 0xE6;
constexpr unsigned char kTextureDark = 0xDC;

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "#" << std::hex << (c.r << 16 | c.g << 8 | c.b) << std::dec;
}

Rgb Grey(unsigned char level) {
    return {level, level, level};
}

// A 2 x 2 checker of two light greys, so that a test can tell where the texture starts.
wxBitmap CheckerTexture() {
    wxImage image(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            const unsigned char level = (x + y) % 2 == 0 ? kTextureLight : kTextureDark;
            image.SetRGB(x, y, level, level, level);
        }
    }
    return wxBitmap(image);
}

// The box around the pixels that pass test; nothing when none does.
std::optional<wxRect> BoxOf(const wxImage& image, const std::function<bool(Rgb)>& test) {
    std::optional<wxRect> box;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const Rgb c{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
            if (!test(c)) {
                continue;
            }
            box = box ? box->Union(wxRect(x, y, 1, 1)) : wxRect(x, y, 1, 1);
        }
    }
    return box;
}

bool IsInk(Rgb c) {
    return c.r < 0x50 && c.g < 0x50 && c.b < 0x50;
}

// Text is smoothed: a shadow pixel is white mixed with the texture, lighter than any texture.
bool IsShadow(Rgb c) {
    return c.r > 0xF0 && c.g > 0xF0 && c.b > 0xF0;
}

// Windows smooths the text's edges more softly: a faint last column of the caption is not dark
// enough to count as ink while its shadow still counts, so the shadow may reach one pixel further.
#ifdef _WIN32
constexpr int kSmoothedEdge = 1;
#else
constexpr int kSmoothedEdge = 0;
#endif

// The shadow's edge lies one pixel beyond the ink's (or, with softer smoothing, two).
void ExpectShadowOnePixelBeyond(int shadowEdge, int inkEdge) {
    EXPECT_GE(shadowEdge, inkEdge + 1);
    EXPECT_LE(shadowEdge, inkEdge + 1 + kSmoothedEdge);
}

// The darkest grey level in the image.
int Darkest(const wxImage& image) {
    int darkest = 0xFF;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            darkest = std::min<int>(darkest, image.GetRed(x, y));
        }
    }
    return darkest;
}

Rgb At(const wxImage& image, int x, int y) {
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

class ExControlsTest : public testing::Test {
protected:
    ExControlsTest() : frame(new wxFrame(nullptr, wxID_ANY, "controls")), brush(CheckerTexture()) {
        frame->SetFont(ui::MainDialogFont());
        frame->SetClientSize(400, 200);
        button = new CExButton(frame, 1, "Run", wxPoint(10, 10), wxSize(kWidth, kHeight));
        second = new CExButton(frame, 2, "Stop", wxPoint(80, 10), wxSize(kWidth, kHeight));
        button->SetBackgroundBrush(&brush);
        second->SetBackgroundBrush(&brush);
        frame->Show();
    }
    // The frame goes at the toolkit's next idle time, after the brush: its buttons no longer
    // borrow it, and a hidden frame draws nothing meanwhile.
    ~ExControlsTest() override {
        frame->Hide();
        for (wxWindow* child : frame->GetChildren()) {
            if (auto* each = dynamic_cast<CExButton*>(child)) {
                each->SetBackgroundBrush(nullptr);
            }
        }
        frame->Destroy();
    }

    // The button drawn in state into a bitmap that starts black.
    wxImage Render(const CExButton::State& state) {
        wxBitmap bitmap(kWidth, kHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            button->Draw(dc, wxRect(0, 0, kWidth, kHeight), state);
        }
        return bitmap.ConvertToImage();
    }

    void Move(CExButton& target, wxPoint point) {
        wxMouseEvent move(wxEVT_MOTION);
        move.SetPosition(point);
        move.SetEventObject(&target);
        target.ProcessWindowEvent(move);
    }

    wxFrame* frame;
    wxBrush brush;
    CExButton* button;
    CExButton* second;
};

struct FrameCase {
    const char* name;
    bool pushed;
    // Outer top-left, outer bottom-right, inner top-left, inner bottom-right.
    unsigned char a, b, c, d;
};

void PrintTo(const FrameCase& value, std::ostream* out) {
    *out << value.name;
}

class ButtonFrame : public ExControlsTest, public testing::WithParamInterface<FrameCase> {};

TEST_P(ButtonFrame, BevelLinesAndCornersHaveTheirColours) {
    const FrameCase& frameCase = GetParam();
    const wxImage image = Render({.hover = true, .pushed = frameCase.pushed});
    const int r = kWidth;
    const int b = kHeight;
    struct Probe {
        int x, y;
        unsigned char level;
    };
    const Probe probes[] = {
        {2, 0, frameCase.a},     {r - 3, 0, frameCase.a},      // outer top
        {0, 2, frameCase.a},     {0, b - 3, frameCase.a},      // outer left
        {2, b - 1, frameCase.b}, {r - 3, b - 1, frameCase.b},  // outer bottom
        {r - 1, 2, frameCase.b}, {r - 1, b - 3, frameCase.b},  // outer right
        {2, 1, frameCase.c},     {r - 3, 1, frameCase.c},      // inner top
        {1, 2, frameCase.c},     {1, b - 3, frameCase.c},      // inner left
        {2, b - 2, frameCase.d}, {r - 3, b - 2, frameCase.d},  // inner bottom
        {r - 2, 2, frameCase.d}, {r - 2, b - 3, frameCase.d},  // inner right
        {1, 1, frameCase.a},     {r - 2, 1, frameCase.b},      // corners
        {1, b - 2, frameCase.b}, {r - 2, b - 2, frameCase.d},
    };
    for (const Probe& probe : probes) {
        EXPECT_EQ(At(image, probe.x, probe.y), Grey(probe.level))
            << "at (" << probe.x << ", " << probe.y << ")";
    }
    // The outermost corners keep the texture: the frame leaves them out.
    EXPECT_EQ(At(image, 0, 0), Grey(kTextureLight));
    EXPECT_EQ(At(image, r - 1, 0), Grey(kTextureDark));
    EXPECT_EQ(At(image, 2, 2), Grey(kTextureLight));
}

INSTANTIATE_TEST_SUITE_P(ExButton, ButtonFrame,
                         testing::Values(FrameCase{"Raised", false, 0xC8, 0xA0, 0xFF, 0x3D},
                                         FrameCase{"Pushed", true, 0xA0, 0xC8, 0x3D, 0xFF}),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             return info.param.name;
                         });

TEST_F(ExControlsTest, WithoutTheMouseOverItTheButtonShowsOnlyTextureAndCaption) {
    for (const bool pushed : {false, true}) {
        for (const bool focused : {false, true}) {
            const wxImage image = Render({.pushed = pushed, .focused = focused});
            // The texture starts at the button's own top-left corner, and no frame covers it.
            for (int x = 0; x < 4; ++x) {
                EXPECT_EQ(At(image, x, 0), Grey((x % 2 == 0) ? kTextureLight : kTextureDark));
                EXPECT_EQ(At(image, x, kHeight - 1),
                          Grey((x % 2 == 0) ? kTextureDark : kTextureLight));
            }
            EXPECT_EQ(At(image, kWidth - 2, 1), Grey(kTextureDark));
        }
    }
}

TEST_F(ExControlsTest, CaptionHasAWhiteShadowAndMovesWhenPushed) {
    const wxImage plain = Render({});
    const auto ink = BoxOf(plain, IsInk);
    const auto shadow = BoxOf(plain, IsShadow);
    ASSERT_TRUE(ink && shadow);
    ExpectShadowOnePixelBeyond(shadow->GetRight(), ink->GetRight());
    ExpectShadowOnePixelBeyond(shadow->GetBottom(), ink->GetBottom());
    // Centred inside the three-pixel margin.
    EXPECT_GE(ink->GetLeft(), 3);
    EXPECT_LE(std::abs((ink->GetLeft() + ink->GetRight()) - (kWidth - 1)), 3);

    const auto pushed = BoxOf(Render({.pushed = true}), IsInk);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->GetPosition(), ink->GetPosition() + wxPoint(1, 1));
    EXPECT_EQ(pushed->GetSize(), ink->GetSize());
}

TEST_F(ExControlsTest, FocusDoublesCaptionAndShadow) {
    const auto plainInk = BoxOf(Render({}), IsInk);
    const wxImage focused = Render({.focused = true});
    const auto ink = BoxOf(focused, IsInk);
    const auto shadow = BoxOf(focused, IsShadow);
    ASSERT_TRUE(plainInk && ink && shadow);
    EXPECT_EQ(ink->GetLeft(), plainInk->GetLeft());
    EXPECT_EQ(ink->GetRight(), plainInk->GetRight() + 1);
    ExpectShadowOnePixelBeyond(shadow->GetRight(), ink->GetRight());
    EXPECT_EQ(button->TextEffects(), CExButton::kShadow | CExButton::kBold);
}

TEST_F(ExControlsTest, DisabledCaptionIsGreyOverTheWhiteShadow) {
    const wxImage image = Render({.disabled = true});
    // Smoothing lightens the thinnest strokes a little; none is darker than the grey.
    EXPECT_GE(Darkest(image), 0x80);
    EXPECT_LE(Darkest(image), 0x88);
    EXPECT_TRUE(BoxOf(image, IsShadow).has_value());
}

// Without a texture GTK leaves the window beneath showing; a Windows child window is opaque and
// takes its parent's colour, as it would otherwise stay black.
TEST_F(ExControlsTest, WithoutABrushOnlyWindowsFillsWithTheParentsColour) {
    button->SetBackgroundBrush(nullptr);
    const wxImage image = Render({});
#ifdef _WIN32
    const wxColour parent = frame->GetBackgroundColour();
    const Rgb expected{parent.Red(), parent.Green(), parent.Blue()};
#else
    const Rgb expected = Grey(0);
#endif
    EXPECT_EQ(At(image, 0, 0), expected);
    EXPECT_EQ(At(image, kWidth - 1, kHeight - 1), expected);
}

TEST_F(ExControlsTest, HoverFollowsTheMouseFromOneButtonToTheNext) {
    Move(*button, wxPoint(5, 5));
    EXPECT_TRUE(button->Hovered());
    EXPECT_TRUE(button->HasCapture());

    // Leaving the first button releases its capture before the second one takes it.
    Move(*button, wxPoint(kWidth + 15, 5));
    EXPECT_FALSE(button->Hovered());
    EXPECT_FALSE(button->HasCapture());
    Move(*second, wxPoint(5, 5));
    EXPECT_TRUE(second->Hovered());
    EXPECT_TRUE(second->HasCapture());
    Move(*second, wxPoint(-3, 5));
    EXPECT_FALSE(second->Hovered());
}

// A quick pen or a remote desktop may bring the second button its move before the first sees the
// mouse leave. The first gives its capture up to the second, so no capture is taken twice and
// none is left behind when a button goes.
TEST_F(ExControlsTest, AButtonReachedBeforeTheFirstSawTheMouseLeaveTakesTheCaptureOver) {
    const testing_support::AssertRecorder asserts;
    Move(*button, wxPoint(5, 5));
    Move(*second, wxPoint(5, 5));
    EXPECT_TRUE(second->HasCapture());
    EXPECT_TRUE(second->Hovered());
    EXPECT_FALSE(button->Hovered());

    // The first button's own late moves, out and back in.
    Move(*button, wxPoint(kWidth + 15, 5));
    Move(*button, wxPoint(5, 5));
    EXPECT_TRUE(button->Hovered());
    EXPECT_TRUE(button->HasCapture());
    EXPECT_FALSE(second->Hovered());

    Move(*second, wxPoint(5, 5));
    second->Destroy();
    button->Destroy();
    EXPECT_EQ(wxWindow::GetCapture(), nullptr);
    EXPECT_EQ(asserts.Messages(), std::vector<std::string>{});
}

// The pointer jumps from a hovered button onto another and clicks there with no move between:
// the hovered button's capture brings it the click, which belongs to the other.
TEST_F(ExControlsTest, AClickAfterAJumpFromAHoveredButtonActsOnTheButtonUnderThePointer) {
    wxTheApp->Yield(true);  // the frame placed, so that points on the screen find the buttons
    std::vector<int> pressed;
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { pressed.push_back(event.GetId()); });
    Move(*button, wxPoint(5, 5));
    ASSERT_TRUE(button->HasCapture());

    const wxPoint onSecond = button->ScreenToClient(second->ClientToScreen(wxPoint(5, 5)));
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(onSecond);
    down.SetEventObject(button);
    button->ProcessWindowEvent(down);
    EXPECT_FALSE(button->Hovered());
    EXPECT_TRUE(second->CurrentState().pushed);
    ASSERT_TRUE(second->HasCapture());
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(5, 5));
    up.SetEventObject(second);
    second->ProcessWindowEvent(up);
    EXPECT_EQ(pressed, std::vector<int>{2});
}

// A button that is hidden, disabled or destroyed while the mouse rests on it lets the capture go.
TEST_F(ExControlsTest, AButtonThatGoesAwayUnderTheMouseReleasesTheCapture) {
    const std::vector<std::pair<std::string, std::function<void(CExButton&)>>> cases = {
        {"hidden", [](CExButton& b) { b.Hide(); }},
        {"disabled", [](CExButton& b) { b.Disable(); }},
        {"destroyed", [](CExButton& b) { b.Destroy(); }},
    };
    const testing_support::AssertRecorder asserts;
    for (const auto& [name, goAway] : cases) {
        SCOPED_TRACE(name);
        auto* target = new CExButton(frame, 3, "Go", wxPoint(10, 60), wxSize(kWidth, kHeight));
        Move(*target, wxPoint(5, 5));
        ASSERT_TRUE(target->HasCapture());
        const bool destroyed = name == "destroyed";
        goAway(*target);
        EXPECT_EQ(wxWindow::GetCapture(), nullptr);
        if (!destroyed) {
            EXPECT_FALSE(target->Hovered());
            target->Destroy();
        }
    }
    EXPECT_EQ(asserts.Messages(), std::vector<std::string>{});
}

// A dialog or a run disables the window, and a button drawn meanwhile shows a grey caption. Once
// the window is enabled again the button is drawn anew, with no mouse passing over it.
TEST_F(ExControlsTest, AButtonDrawnGreyIsDrawnAgainWhenItsWindowIsEnabled) {
    // The queue emptied, as between a person's actions: the toolkit's idle time comes too.
    const auto settle = [] {
        for (int i = 0; i < 10; ++i) {
            wxTheApp->Yield(true);
            wxTheApp->ProcessIdle();
            wxMilliSleep(10);
        }
    };
    // Each drawing's state; the handler outlives the test until the frame goes.
    const auto drawings = std::make_shared<std::vector<bool>>();
    CExButton* drawn = button;
    button->Bind(wxEVT_PAINT, [drawings, drawn](wxPaintEvent& event) {
        drawings->push_back(drawn->CurrentState().disabled);
        event.Skip();
    });
    const std::vector<bool>& drawnDisabled = *drawings;
    frame->Raise();
    settle();
    frame->Disable();
    // Drawn at once while its window is disabled, as when a dialog moves over it: Windows may
    // deliver no later paint to a control of a disabled window.
    button->Refresh();
    button->Update();
    settle();
    ASSERT_FALSE(drawnDisabled.empty());
    ASSERT_TRUE(drawnDisabled.back());

    frame->Enable();
    settle();
    // What the button asked to have drawn again is drawn now, even where paints wait for more
    // than the idle time, as under Wine.
    button->Update();
    EXPECT_FALSE(drawnDisabled.back());
}

TEST_F(ExControlsTest, ClickSpaceAndEnterSendTheButtonCommand) {
    int presses = 0;
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& event) { presses += event.GetId() == 1; });
    const auto send = [&](wxEventType type, int key) {
        wxKeyEvent event(type);
        event.m_keyCode = key;
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    };

    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(wxPoint(5, 5));
    button->ProcessWindowEvent(down);
    EXPECT_TRUE(button->CurrentState().pushed);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(5, 5));
    button->ProcessWindowEvent(up);
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(button->HasCapture());

    // Released outside, the click is given up.
    button->ProcessWindowEvent(down);
    up.SetPosition(wxPoint(kWidth + 5, 5));
    button->ProcessWindowEvent(up);
    EXPECT_EQ(presses, 1);

    send(wxEVT_KEY_DOWN, WXK_SPACE);
    EXPECT_TRUE(button->CurrentState().pushed);
    EXPECT_EQ(presses, 1);
    send(wxEVT_KEY_UP, WXK_SPACE);
    EXPECT_FALSE(button->CurrentState().pushed);
    EXPECT_EQ(presses, 2);
    send(wxEVT_KEY_DOWN, WXK_RETURN);
    EXPECT_EQ(presses, 3);
    EXPECT_TRUE(button->AcceptsFocus());

    // Alt+Space opens the window menu and presses nothing.
    wxKeyEvent altSpace(wxEVT_KEY_DOWN);
    altSpace.m_keyCode = WXK_SPACE;
    altSpace.SetAltDown(true);
    altSpace.SetEventObject(button);
    button->ProcessWindowEvent(altSpace);
    EXPECT_FALSE(button->CurrentState().pushed);
    altSpace.SetEventType(wxEVT_KEY_UP);
    button->ProcessWindowEvent(altSpace);
    EXPECT_EQ(presses, 3);
}

class ExStaticTest : public ExControlsTest {
protected:
    wxImage RenderLabel(int mode, int effects, bool enabled = true) {
        auto* label = new CExStatic(frame, wxID_ANY, "Source", wxPoint(10, 50), wxSize(80, 16));
        label->SetOwnerDrawMode(mode);
        label->SetTextEffects(effects);
        label->Enable(enabled);
        wxBitmap bitmap(80, 16, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(wxBrush(wxColour(kTextureLight, kTextureLight, kTextureLight)));
            dc.Clear();
            label->Draw(dc, wxRect(0, 0, 80, 16));
        }
        label->Destroy();
        return bitmap.ConvertToImage();
    }
};

TEST_F(ExStaticTest, AnOwnerDrawnLabelHasItsShadowOnePixelRightAndDown) {
    const wxImage image = RenderLabel(CExStatic::kSwitchToOwnerDraw, CExStatic::kShadow);
    const auto ink = BoxOf(image, IsInk);
    const auto shadow = BoxOf(image, IsShadow);
    ASSERT_TRUE(ink && shadow);
    ExpectShadowOnePixelBeyond(shadow->GetRight(), ink->GetRight());
    ExpectShadowOnePixelBeyond(shadow->GetBottom(), ink->GetBottom());
    // No background of its own: the corner keeps what lay below.
    EXPECT_EQ(At(image, 79, 15), Grey(kTextureLight));
}

TEST_F(ExStaticTest, ALabelThatKeepsItsStyleIsDrawnPlainly) {
    const wxImage plain = RenderLabel(CExStatic::kKeepStyle, CExStatic::kShadow);
    EXPECT_TRUE(BoxOf(plain, IsInk).has_value());
    EXPECT_FALSE(BoxOf(plain, IsShadow).has_value());

    const wxImage disabled = RenderLabel(CExStatic::kKeepStyle, 0, false);
    EXPECT_GE(Darkest(disabled), 0x80);
    EXPECT_LE(Darkest(disabled), 0x88);
}

TEST_F(ExStaticTest, BoldDrawsTheTextTwiceOnePixelApart) {
    const auto plain = BoxOf(RenderLabel(CExStatic::kSwitchToOwnerDraw, 0), IsInk);
    const auto bold = BoxOf(RenderLabel(CExStatic::kSwitchToOwnerDraw, CExStatic::kBold), IsInk);
    ASSERT_TRUE(plain && bold);
    EXPECT_EQ(bold->GetLeft(), plain->GetLeft());
    EXPECT_EQ(bold->GetRight(), plain->GetRight() + 1);
}

}  // namespace
