#pragma once
// The host's out-parameters: an operation writes none of them when any
// is null.
namespace filedata {

template <class... Out>
bool AnyNull(Out*... out) noexcept {
  return ((out == nullptr) || ...);
}

}  // namespace filedata
