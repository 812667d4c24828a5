/*
 * Turns a platform file failure into sentences a desktop user can act on. OpenFailureDetail picks
 * words by failure kind for a file known to be present. NotFoundReason does the same for a search
 * that found nothing, and returns empty when the kind says no more than that the file is missing.
 * Both share the helpers for over-long and refused names, which measure names by the host's own
 * limits (bytes or characters) and weigh the host's code page when a name holds "?". UntilOpened
 * and EarlyEndDetail give fixed words that lead or stand beside those reasons, and FailureName
 * gives the kind's JSON word.
 */
#include "explain/FailureWords.h"

#include <algorithm>

#include "explain/AnswerWords.h"
#include "explain/Characters.h"

namespace filedata::explain {

namespace {
using platform::TFileFailure;

// NAME's length as the system's limit counts it.
std::size_t NameLength(std::string_view name, const THost& host) {
  // A byte-counting host measures name.size(); any other counts characters, so three two-byte
  // characters measure 6 on one host and 3 on the other.
  return host.NameLimits.CountsBytes ? name.size() : CharacterCount(name, host);
}

std::string Counted(std::size_t count, const THost& host) {
  // The unit follows the same flag as NameLength, so a printed count is always in the terms of the
  // limit it is held against.
  return std::to_string(count) + (host.NameLimits.CountsBytes ? " bytes" : " characters");
}

// The longest folder's name or file name of FULLPATH.
std::size_t LongestPart(std::string_view fullPath, const THost& host) {
  // Splits on either slash or backslash; empty parts (from "a//b" or a trailing separator) measure
  // 0 and never raise the result.
  std::size_t longest = 0;
  while (!fullPath.empty()) {
    // find_first_of gives npos when no separator is left; min clamps it to the size so the last
    // part is taken whole.
    const std::size_t end = std::min(fullPath.find_first_of("\\/"), fullPath.size());
    longest = std::max(longest, NameLength(fullPath.substr(0, end), host));
    // end + 1 skips the separator, and the clamp keeps remove_prefix in range on the last part,
    // which empties the view and ends the loop. Example: "C:\ab\cde" gives the parts "C:", "ab"
    // and "cde", so the longest is 3 on a byte-counting host.
    fullPath.remove_prefix(std::min(end + 1, fullPath.size()));
  }
  return longest;
}

std::string TooLong(std::string_view fullPath, const THost& host) {
  const platform::TNameLimits& limits = host.NameLimits;
  const std::size_t whole = NameLength(fullPath, host), part = LongestPart(fullPath, host);
  std::string said;
  // The whole-name limit is tested first, so when both limits are passed the user hears of the
  // whole path; the last branch covers a system that calls the name too long while neither
  // measured limit is passed.
  if (whole > limits.WholeName) {
    said = "its full name is " + Counted(whole, host) + " long, and the system takes names of at most " +
           std::to_string(limits.WholeName) + " (" + limits.Name + ")";
  } else if (part > limits.OnePart) {
    said = "one part of its name is " + Counted(part, host) + " long, and the system takes at most " +
           std::to_string(limits.OnePart) + " for a folder's name or a file's";
  } else {
    said = "its name (" + Counted(whole, host) + " in full) is longer than the system takes";
  }
  return said + "; move the file to a folder with a shorter path, or shorten its name or its folders' names";
}

// A "?" in a name, which no Windows file name holds: most often a
// character the host's code page lacks, which the host's text holds as "?".
std::string QuestionMark(const THost& host) {
  std::string said = "no file name can hold \"?\"";
  // On a UTF-8 code page no character is turned into "?", so only the bare rule is said.
  if (host.CodePage == kUtf8CodePage) return said;
  return said + ", and a \"?\" in FILENAME is most often a character that " + host.TextName +
         " lacks, which the host turned into \"?\" before handing the name over: name the file and its folders "
         "with characters of " + host.TextName +
         " only, or set Windows' language for non-Unicode programs to one whose code page has them";
}

std::string InvalidName(std::string_view name, const THost& host) {
  // "?" is tested before "*", so a name holding both gets the code-page words.
  if (name.find('?') != std::string_view::npos) return QuestionMark(host);
  if (name.find('*') != std::string_view::npos) {
    return "no file name can hold \"*\", which only the test for the file reads as a wildcard";
  }
  return "the system refuses the name as it is written";
}
}  // namespace

// Each enumerator has its own case; the empty string after the switch is reached only by a value
// outside the enumeration.
const char* FailureName(TFileFailure kind) {
  switch (kind) {
    case TFileFailure::Other: return "other";
    case TFileFailure::NotFound: return "not found";
    case TFileFailure::SharingViolation: return "sharing violation";
    case TFileFailure::AccessDenied: return "access denied";
    case TFileFailure::NameTooLong: return "name too long";
    case TFileFailure::InvalidName: return "invalid name";
  }
  return "";
}

std::string OpenFailureDetail(std::string_view name, const TOpenFailure& failure, const THost& host) {
  const std::string present = "the file is present but cannot be opened: ";
  // Every kind except Other returns its own words here; Other falls out of the switch to the
  // system's message and code.
  switch (failure.Kind) {
    case TFileFailure::SharingViolation:
      return present +
             "another program has it open, to write to it or to keep it to itself, and the plug-in reads a file only "
             "while no program can write to it; a logger that keeps its file open as long as it runs makes every "
             "reading fail; have the program close the file after each write (ask its maker for such a setting), "
             "or have it write a copy for the plug-in to read";
    case TFileFailure::AccessDenied:
      return present +
             "the system denies this user account access to it, as the account may not read it (the Security tab "
             "of the file's Properties shows who may), the file is being deleted, or the name is now a folder's; "
             "let the account read the file, or keep the file where it may";
    case TFileFailure::NameTooLong: return present + TooLong(failure.FullPath, host);
    case TFileFailure::InvalidName: return present + InvalidName(name, host);
    case TFileFailure::NotFound:
      return present + "it was gone by the time it was opened (deleted, moved or renamed just then)";
    case TFileFailure::Other: break;
  }
  // The system's own text is quoted beside its numeric code, so the user can look the failure up.
  return present + "the system says " + Quoted(platform::SystemErrorText(failure.Code)) + " (code " +
         std::to_string(failure.Code) + ")";
}

// Only a sharing violation is told that its lines show once the other program lets go; every other
// kind waits for a reading that can open the file.
std::string UntilOpened(TFileFailure kind) {
  if (kind == TFileFailure::SharingViolation) {
    return "its lines show here by themselves at the next reading after the other program lets go of the file: ";
  }
  return "its lines show here by themselves at the next reading that can open the file: ";
}

std::string EarlyEndDetail(const TEarlyEnd& end) {
  // Both counts are bytes: EndedAfter 4096 and SizeAtOpen 10000 read "ended after 4096 of the
  // 10000 bytes".
  return "the file got shorter while it was read: it ended after " + std::to_string(end.EndedAfter) + " of the " +
         std::to_string(end.SizeAtOpen) +
         " bytes it had when it was opened, so its text is not whole and no answer is taken from it; most often "
         "another program rewrote the file just then, or a network drive ended the read early; the next reading "
         "usually works";
}

std::string NotFoundReason(std::string_view name, std::string_view fullPath, TFileFailure kind, const THost& host) {
  // Kinds that name a cause of their own return its words; NotFound, SharingViolation and Other
  // fall through.
  switch (kind) {
    case TFileFailure::NameTooLong: return TooLong(fullPath, host);
    case TFileFailure::InvalidName: return InvalidName(name, host);
    case TFileFailure::AccessDenied: return "the system denies this user account a look into its folder";
    default: break;
  }
  // A lost character that stands for no file: the search takes "?" for any one character.
  if (name.find('?') != std::string_view::npos && host.CodePage != kUtf8CodePage) return QuestionMark(host);
  return "";
}

}  // namespace filedata::explain
