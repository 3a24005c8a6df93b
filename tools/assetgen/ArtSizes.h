#pragma once

// The pixel sizes of the pictures that the screens lay themselves out by. They are chosen
// for the 1080 × 640 design (and to cover a 1024 × 768 one); README.md explains each choice.

/// Full-screen pictures: puzzle, menu, selection and parents'-area backgrounds, the splash.
inline constexpr int kBackgroundWidth = 1136;
inline constexpr int kBackgroundHeight = 768;

/// The visible areas a puzzle is laid out for: the common design and the tall one.
struct VisibleArea {
    double width;
    double height;
};
inline constexpr VisibleArea kVisibleAreas[] = {{1080, 640}, {1024, 768}};

/// The box in the top-right corner and how much of it a waiting piece may fill.
inline constexpr int kBoxWidth = 250;
inline constexpr int kBoxHeight = 220;
inline constexpr double kBoxFit = 170;

/// Puzzle pieces: the size range of their longer side.
inline constexpr double kPieceMin = 84;
inline constexpr double kPieceMax = 250;

/// Round corner buttons.
inline constexpr int kBackButton = 140;   // selection screen, also the strip's spacing
inline constexpr int kHomeButton = 110;   // puzzle screen's back button
inline constexpr int kNextButton = 120;   // next and replay

/// Selection strip: eight buttons of this size, captions under them.
inline constexpr int kCategoryButtonWidth = 586;
inline constexpr int kCategoryButtonHeight = 440;
inline constexpr int kCaptionWidth = 440;
inline constexpr int kCaptionHeight = 60;

/// Parental gate.
inline constexpr int kBackdropWidth = 1136;
inline constexpr int kBackdropHeight = 800;
inline constexpr int kGatePanelWidth = 540;
inline constexpr int kGatePanelHeight = 580;
inline constexpr int kDigitWidth = 100;
inline constexpr int kDigitHeight = 80;
inline constexpr int kCloseButton = 80;

/// Blast atlases: 24 frames of this size on a 6 × 4 sheet.
inline constexpr int kBlastFrame = 200;
inline constexpr int kBlastColumns = 6;
inline constexpr int kBlastFrames = 24;
