#pragma once
// The app's server user record: the framework's members, then the numeric user id, the game
// language the server holds for the user and the store.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "framework/services/account/UserData.h"
#include "platform/runtime/Type.h"
#include "platform/storage/Json.h"

namespace Parlorama {

struct UserData : Corvane::Playforge::Account::UserDataBase {
    PLATFORM_STRUCT(UserData, "Parlorama")

    std::int64_t UserLongId = 0;
    std::optional<std::string> Language;
    // Carried, not read.
    std::optional<std::string> Store;

    static constexpr auto JsonMembers() {
        using Platform::Json::Member;
        return std::tuple_cat(UserDataBase::JsonMembers(),
                              std::tuple{Member("userLongId", &UserData::UserLongId), Member("language", &UserData::Language),
                                         Member("store", &UserData::Store)});
    }
};

}  // namespace Parlorama
