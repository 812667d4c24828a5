/*
 * One test builds a plug-in object, describes it, and compares the whole JSON text with a single
 * expected string. Any change to a name, version, default, description, editor kind or the update
 * location therefore fails it.
 */
#include <gtest/gtest.h>

#include <string>

#include "plugin/PlugIn.h"
#include "tools/common/Description.h"

namespace filedata::tool {
namespace {

// Every text as JSON writes it, quotes escaped and nothing else changed; an
// editor text the plug-in leaves unwritten is null.
TEST(Describe, JsonKeepsEveryTextIntactAndTellsUnwrittenEditorTexts) {
  // A fresh object: nothing has been asked of it before it is described.
  TPlugIn plugIn;
  // The comparison is of exact text, so key order and the absence of blanks count as much as the
  // values. Filename's editorText is "" while Line's is null, which separates an empty editor text
  // from an unwritten one.
  EXPECT_EQ(JsonDescription(Describe(plugIn, TLastErrorQuestion::Skip)),
            R"({"name":"Filedata","versionA":501,"versionB":500,"about":[)"
            R"({"key":"Programmed By","value":"Filedata plug-in authors"},)"
            R"({"key":"Created","value":"November 4th, 2003"},{"key":"Updated","value":"June, 30th 2004"},)"
            R"({"key":"Copyright","value":"Copyright (c) 2026 Filedata plug-in authors"}],)"
            R"("dataItems":[{"index":0,"name":"Filedata","kind":2,"editorFlags":0,"params":[)"
            R"({"name":"Filename","default":"MyTestFile.txt",)"
            R"("description":"Full path to the file you want to poll data from","editorKind":5,"editorText":""},)"
            R"({"name":"Line","default":"1","description":"The line number you want to poll, zero will provide )"
            R"(last line","editorKind":0,"editorText":null}],"advancedParams":[{"name":"Start","default":"1",)"
            R"("description":"For adv. cutting - Will cut from the # Char to end of line, unless \"Length\" is )"
            R"(defined","editorKind":0,"editorText":null},{"name":"Length","default":"5",)"
            R"("description":"Will read from \"Start\" Char and \"Length\" forward","editorKind":0,)"
            R"("editorText":null}]}],"updateLocation":"http://qelt.example.com/update/filedata.upd"})");
}

}  // namespace
}  // namespace filedata::tool
