#pragma once
// The names of the explanation's steps and the keys of their values, spelled
// once: the plug-in writes them (Explanation.cpp, QuerySteps.cpp,
// LineSteps.cpp) and the tools read them.
namespace filedata::step_key {

// Every step: {kStep, kDetail, and its values}.
inline constexpr char kStep[] = "step";
inline constexpr char kDetail[] = "detail";

// The steps, in the order a query takes them.
inline constexpr char kPair[] = "pair";
inline constexpr char kParameters[] = "parameters";
inline constexpr char kFile[] = "file";
inline constexpr char kOpen[] = "open";
inline constexpr char kEncoding[] = "encoding";
inline constexpr char kEnd[] = "end";
inline constexpr char kRead[] = "read";
inline constexpr char kLine[] = "line";
inline constexpr char kUtf8[] = "utf-8";
inline constexpr char kCut[] = "cut";
inline constexpr char kNumber[] = "number";
inline constexpr char kAdvice[] = "advice";
inline constexpr char kAnswer[] = "answer";
inline constexpr char kExplanation[] = "explanation";  // why steps are missing

// Values the tools read. A pair's: the key it sets and the value.
inline constexpr char kSets[] = "sets";
inline constexpr char kValue[] = "value";
// The parameters': each key's value, and the keys whose two defaults differ.
inline constexpr char kFileName[] = "fileName";
inline constexpr char kLineValue[] = "line";
inline constexpr char kDefaults[] = "defaults";
// The line's: its 0-based index (-1: the last) and its text.
inline constexpr char kIndex[] = "index";
inline constexpr char kText[] = "text";
// The cut's: its first byte from 1, its bytes, and whether it runs to the line's end.
inline constexpr char kFirst[] = "first";
inline constexpr char kSize[] = "size";
inline constexpr char kToLineEnd[] = "toLineEnd";
// The end's: a zero that ended the text, and the bytes after it.
inline constexpr char kEndedByZero[] = "endedByZero";
inline constexpr char kBytesIgnored[] = "bytesIgnored";

}  // namespace filedata::step_key
