/*
 * Builds the URLs that open a ready-made post on Twitter or message on LINE. The one-argument
 * versions take endpoints and store pages from GameConfig and hand over to the longer ones, whose
 * variable parts all come in as arguments.
 */
#include "services/share_links.h"

#include "core/config.h"
#include "platform/url.h"

namespace Util {

const char SHARE_MESSAGE[] =
    "ミステリー脱出ゲーム「Quorrin」\n手がかりを集めながら密室で起きた事件の核心に迫れ！";

namespace {
const char* const kHashtags[] = {"Quorrin", "脱出ゲーム", "新作", "無料", "推理", "謎解き", "ミステリー"};
}

std::string StoreLinksBlock(const std::string& iosStore, const std::string& androidStore) {
    return "\niOS: " + iosStore + " \nAndroid: " + androidStore + "\n";
}

std::string TwitterShareURL(const std::string& endpoint, const std::string& message, const std::string& links) {
    std::string tags;
    for (const char* t : kHashtags) {
        // tags is empty only before the first hashtag, so commas appear between tags and not in
        // front.
        if (!tags.empty()) tags += ',';
        tags += t;
    }
    // Message and links are escaped as one piece, which keeps their line breaks inside the text
    // parameter.
    return endpoint + "text=" + platform::urlEscape(message + links) + "&hashtags=" + platform::urlEscape(tags);
}

std::string LineShareURL(const std::string& endpoint, const std::string& message, const std::string& links) {
    // Form escaping writes blanks as "+", which LINE would show literally.
    std::string escaped = platform::urlEscape(message + " " + links);
    // The replacement has to follow the escaping, or the percent sign of "%20" would be escaped as
    // well. For example, "a b" becomes "a+b" and then "a%20b".
    std::string out;
    for (char c : escaped) {
        if (c == '+') out += "%20";
        else out += c;
    }
    return endpoint + out;
}

std::string TwitterShareURL(const std::string& message) {
    const GameConfig& c = GameConfig::get();
    return TwitterShareURL(c.twitterEndpoint, message, StoreLinksBlock(c.store.ios, c.store.android));
}

std::string LineShareURL(const std::string& message) {
    const GameConfig& c = GameConfig::get();
    return LineShareURL(c.lineEndpoint, message, StoreLinksBlock(c.store.ios, c.store.android));
}

}  // namespace Util
