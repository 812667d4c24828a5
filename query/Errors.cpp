/*
 * Builds each exception's finished message by filling a fixed pattern's "%s" and "%d"
 * placeholders, in order, from typed arguments. Each factory picks its pattern and hands its
 * numbers over as signed 64-bit arguments, so every message goes through FormatMessageText and
 * none depends on the locale.
 */
#include "query/Errors.h"

#include <charconv>

namespace filedata {

namespace {
constexpr std::string_view kInvalidInteger = "'%s' is not a valid integer value";
constexpr std::string_view kListIndexError = "List index out of bounds (%d)";
constexpr std::string_view kCannotOpenFile = "Cannot open file \"%s\". %s";
constexpr std::string_view kCannotReadFile = "Cannot read file \"%s\". %s";
constexpr std::string_view kNoSystemText = "The system gives no text for its error %d";
constexpr std::string_view kEndedEarly =
    "Cannot read file \"%s\". It ended after %d of the %d bytes it had when it was opened";
constexpr std::string_view kFloatOverflow = "Floating point overflow";
constexpr std::string_view kLineTooLong =
    "Line %d is %d bytes long, too long for the plug-in to hand over; set START and LENGTH to cut a part of it";
constexpr std::string_view kLastLineTooLong =
    "The last line is %d bytes long, too long for the plug-in to hand over; set START and LENGTH to cut a part of it";
}  // namespace

TMessageArgument::TMessageArgument(std::int64_t number) noexcept : isNumber_(true) {
  // to_chars writes the digits with no terminator, and size_ counts how many it wrote; 24 bytes
  // hold any 64-bit value with its sign.
  size_ = static_cast<std::size_t>(std::to_chars(digits_, digits_ + sizeof digits_, number).ptr - digits_);
}

std::string FormatMessageText(std::string_view pattern, std::initializer_list<TMessageArgument> args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  auto next = args.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    // A '%' is filled only when the next argument's kind matches the letter after it; otherwise
    // the '%' is copied and the argument waits for a later placeholder. With "%d %s" and one text,
    // "%d" stays as written and "%s" takes the text; once the arguments run out, every later
    // placeholder stays as written.
    const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() && next != args.end() &&
                             pattern[i + 1] == next->Placeholder();
    if (placeholder) {
      out.append((next++)->Text());
      // Skips the placeholder's letter, which the argument replaces.
      ++i;
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

EConvertError EConvertError::InvalidInteger(std::string_view text) {
  return EConvertError(FormatMessageText(kInvalidInteger, {text}));
}

EStringListError EStringListError::ListIndexError(std::int64_t index) {
  return EStringListError(FormatMessageText(kListIndexError, {index}));
}

EFOpenError EFOpenError::CannotOpen(std::string_view fullPath, std::string_view systemText) {
  return EFOpenError(FormatMessageText(kCannotOpenFile, {fullPath, systemText}));
}

EReadError EReadError::CannotRead(std::string_view fullPath, std::string_view systemText, std::uint32_t code) {
  if (!systemText.empty()) return EReadError(FormatMessageText(kCannotReadFile, {fullPath, systemText}));
  // Without the system's words, a sentence naming the code takes their place in the same pattern.
  const std::string noText = FormatMessageText(kNoSystemText, {std::int64_t{code}});
  return EReadError(FormatMessageText(kCannotReadFile, {fullPath, std::string_view(noText)}));
}

EReadError EReadError::EndedEarly(std::string_view fullPath, std::uint64_t endedAfter, std::uint64_t sizeAtOpen) {
  return EReadError(FormatMessageText(
      kEndedEarly, {fullPath, static_cast<std::int64_t>(endedAfter), static_cast<std::int64_t>(sizeAtOpen)}));
}

ELineTooLong ELineTooLong::TooLong(std::int64_t number, std::uint64_t bytes) {
  const auto length = static_cast<std::int64_t>(bytes);
  // A number of 0 or below names no line, so the last line's own pattern is used.
  return ELineTooLong(number > 0 ? FormatMessageText(kLineTooLong, {number, length})
                                 : FormatMessageText(kLastLineTooLong, {length}));
}

EOverflow EOverflow::FloatingPointOverflow() { return EOverflow(std::string(kFloatOverflow)); }

}  // namespace filedata
