// The share links of the title, the share overlay and the clear overlay: a
// post on Twitter and a message on LINE, each carrying a message and the
// store-links block.
#pragma once

#include <string>

namespace Util {

// The recommendation message of the title and the share overlay.
extern const char SHARE_MESSAGE[];

// "\niOS: <ios store> \nAndroid: <android store>\n"
std::string StoreLinksBlock(const std::string& iosStore, const std::string& androidStore);

// Twitter: endpoint + "text=" + escaped(message + links) + "&hashtags=" +
// escaped(the seven hashtags joined by ","). Blanks stay "+".
std::string TwitterShareURL(const std::string& endpoint, const std::string& message, const std::string& links);

// LINE: endpoint + escaped(message + " " + links) with every "+" made "%20".
std::string LineShareURL(const std::string& endpoint, const std::string& message, const std::string& links);

// The same two with this build's endpoints and store pages (configuration).
std::string TwitterShareURL(const std::string& message);
std::string LineShareURL(const std::string& message);

}  // namespace Util
