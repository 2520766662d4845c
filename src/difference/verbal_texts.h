// The nine texts of the verbal colour difference. The longest take 11 bytes
// with their terminating zero, the buffer size hosts provide.
#ifndef TINTORA_DIFFERENCE_VERBAL_TEXTS_H
#define TINTORA_DIFFERENCE_VERBAL_TEXTS_H

namespace tintora {

inline constexpr char kOnTarget[] = "On Target";
inline constexpr char kTooLight[] = "Too Light";
inline constexpr char kTooDark[] = "Too Dark";
inline constexpr char kTooRed[] = "Too Red";
inline constexpr char kTooGreen[] = "Too Green";
inline constexpr char kTooYellow[] = "Too Yellow";
inline constexpr char kTooBlue[] = "Too Blue";
inline constexpr char kTooBright[] = "Too Bright";
inline constexpr char kTooDull[] = "Too Dull";

// Longest text with its terminating zero.
inline constexpr int kLongestVerbalText = sizeof(kTooYellow);
static_assert(sizeof(kTooBright) == kLongestVerbalText, "longest texts");

}  // namespace tintora

#endif
