#pragma once
// The one check every address that the app opens outside itself passes (store pages, the parents'
// links, cross-promotion): only an absolute "https:" address with a host, or a "market:" store
// address, opens. Anything else, the empty address included, is refused with a warning that shows
// the address without its query (which may carry the user's id).

#include <string_view>

namespace Parlorama::StoreAddress {

bool IsOpenable(std::string_view url);

// Opens url through the system's URL opener when it is openable and returns true; else logs
// logPrefix + refusal + the address up to its query, and returns false.
bool TryOpen(std::string_view url, std::string_view logPrefix = {}, std::string_view refusal = "Address refused: ");

}  // namespace Parlorama::StoreAddress
