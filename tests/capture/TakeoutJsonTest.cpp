/*
 * Tests the reading of the time a photo was taken from Takeout's JSON, as text and as a file, and
 * the finding of the photo's name from the JSON's. Most cases start from one valid document and
 * change a single thing in it, so that a refusal can have no other cause. Whatever is damaged, out
 * of range or unreadable must give an empty optional, not a guess or a partial result.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "capture/TakeoutJson.h"
#include "tests/support/TempFolder.h"

namespace {

using capture::TakeoutTakenTime;

constexpr std::int64_t kTaken = 1716027072;  // 2024-05-18 10:11:12 UTC

// As Takeout writes it: the creation time (of the upload) comes first and is not the one.
const std::string kTakeout = R"({
  "title": "IMG_20240518.jpg",
  "description": "caf\u00e9 \"at\" noon\\",
  "imageViews": "3",
  "creationTime": {
    "timestamp": "1716100000",
    "formatted": "19 May 2024, 06:26:40 UTC"
  },
  "photoTakenTime": {
    "timestamp": "1716027072",
    "formatted": "18 May 2024, 10:11:12 UTC"
  },
  "geoData": {"latitude": 35.6, "longitude": -139.7e0, "altitude": 0.0},
  "people": [{"name": "A"}, {"name": "B"}],
  "url": "https://photos.google.com/photo/AF1Qip",
  "googlePhotosOrigin": {"mobileUpload": {"deviceType": "ANDROID_PHONE"}},
  "archived": false, "trashed": null
}
)";

// Changes the first match only, in a copy, so the shared document stays whole for the next case. A
// from that does not occur makes replace throw std::out_of_range, so a case cannot quietly test
// the unchanged text.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(TakeoutJson, ThePhotosTakenTimeOfAWholeDocumentAndNoneOfAnyOther) {
    struct Case {
        std::string what;
        std::string text;
        std::optional<std::int64_t> expected;
    };
    // Several faults, such as the comma after null, lie behind photoTakenTime: a reader that
    // stopped once it had the time would wrongly accept them. 253402300800 is one second past the
    // end of year 9999. In the nesting cases the outer object is one level and 63 arrays make it
    // 64, still read; the 100000 brackets are balanced as well, so depth alone refuses them.
    const std::vector<Case> cases = {
        {"Takeout's", kTakeout, kTaken},
        {"a number", R"({"photoTakenTime": {"timestamp": 1716027072}})", kTaken},
        {"the creation time alone", R"({"creationTime": {"timestamp": "1716100000"}})",
         std::nullopt},
        {"a timestamp of another object", R"({"geoData": {"photoTakenTime": {"timestamp": "1"}}})",
         std::nullopt},
        {"a timestamp not in photoTakenTime", R"({"timestamp": "1716027072"})", std::nullopt},
        {"unset", R"({"photoTakenTime": {"timestamp": "0"}})", std::nullopt},
        {"negative", R"({"photoTakenTime": {"timestamp": "-5"}})", std::nullopt},
        {"a fraction", R"({"photoTakenTime": {"timestamp": 1716027072.5}})", std::nullopt},
        {"past year 9999", R"({"photoTakenTime": {"timestamp": "253402300800"}})", std::nullopt},
        {"huge", R"({"photoTakenTime": {"timestamp": "99999999999999999999999"}})", std::nullopt},
        {"not digits", R"({"photoTakenTime": {"timestamp": "18 May 2024"}})", std::nullopt},
        {"an array", R"([{"photoTakenTime": {"timestamp": "1716027072"}}])", std::nullopt},
        {"no JSON", "IMG_1.jpg", std::nullopt},
        {"empty", "", std::nullopt},
        {"garbage after it", kTakeout + "}", std::nullopt},
        {"two documents", kTakeout + kTakeout, std::nullopt},
        {"a comma too many", Replaced(kTakeout, "\"trashed\": null", "\"trashed\": null,"),
         std::nullopt},
        {"a bad escape", Replaced(kTakeout, "\\u00e9", "\\x00"), std::nullopt},
        {"a control character in a string", Replaced(kTakeout, "noon", "no\x01n"), std::nullopt},
        {"an unquoted name", Replaced(kTakeout, "\"archived\"", "archived"), std::nullopt},
        {"a bare word", Replaced(kTakeout, "false", "nope"), std::nullopt},
        {"nested 64 deep",
         R"({"a":)" + std::string(63, '[') + std::string(63, ']') +
             R"(, "photoTakenTime": {"timestamp": "1716027072"}})",
         kTaken},
        {"nested too deep",
         R"({"a":)" + std::string(100000, '[') + std::string(100000, ']') +
             R"(, "photoTakenTime": {"timestamp": "1716027072"}})",
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TakeoutTakenTime(c.text), c.expected) << c.what;
    }
}

TEST(TakeoutJson, EveryDocumentCutShortIsDamaged) {
    // The newline after the last brace has to go: with it, the longest cut would lose only that
    // newline, still be a whole document and give a time, failing the loop.
    const std::string whole = Replaced(kTakeout, "\n}\n", "}");
    for (std::size_t length = 0; length < whole.size(); ++length) {
        EXPECT_EQ(TakeoutTakenTime(std::string_view(whole).substr(0, length)), std::nullopt)
            << length;
    }
    EXPECT_EQ(TakeoutTakenTime(whole), kTaken);
}

TEST(TakeoutJson, AFileIsReadUpToItsBound) {
    testing_support::TempFolder folder;
    // The stream is a temporary, closed at the end of its statement, so the text is in the file
    // before the path is returned.
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(folder.Path() + "/" + name, std::ios::binary) << text;
        return folder.Path() + "/" + name;
    };
    EXPECT_EQ(capture::ReadTakeoutTakenTime(write("a.jpg.json", kTakeout)), kTaken);
    // The padding alone is as long as the bound, so the file exceeds it while its JSON stays
    // valid: only the size can be the reason for no time.
    const std::string padded =
        Replaced(kTakeout, "\"url\"",
                 "\"pad\": \"" + std::string(capture::kLargestTakeoutJson, 'x') + "\", \"url\"");
    EXPECT_EQ(capture::ReadTakeoutTakenTime(write("b.jpg.json", padded)), std::nullopt);
    EXPECT_EQ(capture::ReadTakeoutTakenTime(folder.Path() + "/missing.json"), std::nullopt);
    EXPECT_EQ(capture::ReadTakeoutTakenTime(folder.Path()), std::nullopt);  // a folder
}

TEST(TakeoutJson, TheThreeNamesOfAPhotosJson) {
    // The longer suffix counts even when cut short, as in .supplemental-metad. Case matters in
    // .json, and a name with nothing before it gives none. The name alone decides: metadata.json
    // yields "metadata", whether or not such a photo exists.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"IMG_1.jpg.json", "IMG_1.jpg"},
        {"IMG_1.jpg.supplemental-metadata.json", "IMG_1.jpg"},
        {"IMG_1.jpg.supplemental-metad.json", "IMG_1.jpg"},
        {"metadata.json", "metadata"},
        {".json", std::nullopt},
        {"IMG_1.jpg", std::nullopt},
        {"IMG_1.JSON", std::nullopt},
    };
    for (const auto& [name, photo] : cases) {
        const auto found = capture::TakeoutPhotoName(name);
        EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, photo) << name;
    }
}

}  // namespace
