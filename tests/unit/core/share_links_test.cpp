// The share links, compared with addresses escaped independently.
#include "services/share_links.h"

#include <gtest/gtest.h>

namespace {
// Passes made-up base addresses to the link builders and compares the results with escaped text
// written out in full. The block made by StoreLinksBlock is the last argument of both share
// builders, so its line breaks and its blank reappear in the expected addresses. The builders
// differ in their blanks: Twitter's come out as "+", LINE's as %20.
const std::string kLinks = Util::StoreLinksBlock("https://s.example/ios", "https://s.example/android");
const char kMessageEscaped[] =
    "%E3%83%9F%E3%82%B9%E3%83%86%E3%83%AA%E3%83%BC%E8%84%B1%E5%87%BA%E3%82%B2%E3%83%BC%E3%83%A0%E3%80%8CQuorrin%E3%80%8D"
    "%0A%E6%89%8B%E3%81%8C%E3%81%8B%E3%82%8A%E3%82%92%E9%9B%86%E3%82%81%E3%81%AA%E3%81%8C%E3%82%89%E5%AF%86%E5%AE%A4%E3%81%A7"
    "%E8%B5%B7%E3%81%8D%E3%81%9F%E4%BA%8B%E4%BB%B6%E3%81%AE%E6%A0%B8%E5%BF%83%E3%81%AB%E8%BF%AB%E3%82%8C%EF%BC%81";
// The tags form one escaped value: six %2C commas separate seven tags.
const char kHashtagsEscaped[] =
    "Quorrin%2C%E8%84%B1%E5%87%BA%E3%82%B2%E3%83%BC%E3%83%A0%2C%E6%96%B0%E4%BD%9C%2C%E7%84%A1%E6%96%99%2C%E6%8E%A8%E7%90%86"
    "%2C%E8%AC%8E%E8%A7%A3%E3%81%8D%2C%E3%83%9F%E3%82%B9%E3%83%86%E3%83%AA%E3%83%BC";
}  // namespace

TEST(CoreShareLinks, StoreLinksBlockHasItsBlankBeforeTheSecondLineBreak) {
    EXPECT_EQ(kLinks, "\niOS: https://s.example/ios \nAndroid: https://s.example/android\n");
}

TEST(CoreShareLinks, TwitterKeepsPlusForBlanksAndCarriesTheSevenHashtagsInOrder) {
    const std::string url = Util::TwitterShareURL("https://tw.example/intent?", Util::SHARE_MESSAGE, kLinks);
    // The block follows the message directly, so its leading line break is the first %0A here. The
    // blank before the second break gives "+%0A".
    EXPECT_EQ(url, std::string("https://tw.example/intent?text=") + kMessageEscaped +
                       "%0AiOS%3A+https%3A%2F%2Fs.example%2Fios+%0AAndroid%3A+https%3A%2F%2Fs.example%2Fandroid%0A"
                       "&hashtags=" + kHashtagsEscaped);
}

TEST(CoreShareLinks, LineJoinsWithABlankAndWritesEveryBlankAsPercent20) {
    const std::string url = Util::LineShareURL("https://ln.example/msg/?", Util::SHARE_MESSAGE, kLinks);
    // LINE puts a blank of its own between message and block, hence %20 before the first %0A.
    EXPECT_EQ(url, std::string("https://ln.example/msg/?") + kMessageEscaped +
                       "%20%0AiOS%3A%20https%3A%2F%2Fs.example%2Fios%20%0AAndroid%3A%20https%3A%2F%2Fs.example%2Fandroid%0A");
    EXPECT_EQ(url.find('+'), std::string::npos);
}

TEST(CoreShareLinks, OtherMessagesAndLiteralPlusSignsEscapeTheSameWay) {
    // The clear overlay's message names its stage.
    const std::string url =
        Util::LineShareURL("https://ln.example/msg/?", "ミステリー脱出ゲーム「Quorrin」\nのステージ4をクリアしたよ！", kLinks);
    // rfind with position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(url.rfind("https://ln.example/msg/?%E3%83%9F", 0), 0u);
    EXPECT_NE(url.find("%E3%82%B84%E3%82%92"), std::string::npos);  // ジ4を
    // A "+" of the text itself is %2B and survives the blank rule.
    EXPECT_EQ(Util::LineShareURL("L?", "a+b c", ""), "L?a%2Bb%20c%20");
    // Sixteen characters reach just past the message into "&h", which shows that no blank is added
    // when the links are empty.
    EXPECT_EQ(Util::TwitterShareURL("T?", "a+b c", "").substr(0, 16), "T?text=a%2Bb+c&h");
}
