#pragma once
// The app's version, build number and the source revision it was built from: a configuration
// asset whose values the build writes.

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/core/util/TimeUtil.h"
#include "foundation/engine/assets/ConfigAssetSingleton.h"
#include "platform/engine/DataAsset.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine {

class VersionInfo : public Platform::DataAssetT<VersionInfo, ConfigAssetSingleton<VersionInfo>> {
    PLATFORM_CLASS(VersionInfo, "Kestrel.Engine", PLATFORM_ATTRIBUTES(std::make_shared<AutoCreateSingletonAssetAttribute>()),
                   PLATFORM_FIELD(VersionNumber), PLATFORM_FIELD(BuildNumber), PLATFORM_FIELD(RevisionVersion))

public:
    static constexpr std::string_view AssetFileName = "VersionInfo";
    static constexpr std::string_view AssetMenuName = "Data/VersionInfo";

    struct RevisionInfo {
        PLATFORM_STRUCT(RevisionInfo, "Kestrel.Engine", PLATFORM_FIELD(Sha), PLATFORM_FIELD(BranchName),
                        PLATFORM_FIELD(DateTimeUtcLong), PLATFORM_FIELD(IsDirty), PLATFORM_FIELD(BuildTimeUtcLong))

        std::string Sha;
        std::string BranchName;
        // Unix seconds.
        std::int64_t DateTimeUtcLong = 0;
        bool IsDirty = false;
        std::int64_t BuildTimeUtcLong = 0;

        TimeUtil::DateTime RevisionTimeUtc() const { return TimeUtil::DateTimeFromUnixTimeStampSeconds(DateTimeUtcLong); }
        TimeUtil::DateTime BuildTimeUtc() const { return TimeUtil::DateTimeFromUnixTimeStampSeconds(BuildTimeUtcLong); }
    };

    VersionInfo() = default;
    VersionInfo(const VersionInfo&) = default;

    // VersionNumber + "." + BuildNumber.
    std::string FullVersion() const { return VersionNumber + "." + std::to_string(BuildNumber); }

    std::string VersionNumber;
    std::int32_t BuildNumber = 0;
    RevisionInfo RevisionVersion;
};

}  // namespace Kestrel::Engine
