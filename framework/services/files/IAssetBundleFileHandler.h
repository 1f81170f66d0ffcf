#pragma once
// A cached file loaded as a content bundle.

#include "framework/services/files/IFileHandler.h"

namespace Platform {
class ContentBundle;
}

namespace Corvane::Services {

class IAssetBundleFileHandler : public virtual IFileHandler {
public:
    // The loaded bundle while Ready, else null.
    virtual Platform::ContentBundle* AssetBundle() const = 0;
};

}  // namespace Corvane::Services
