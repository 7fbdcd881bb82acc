#pragma once
// A bundle that has been fetched, checked against the manifest and opened.
#include <memory>
#include <string>

#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/BundleInfo.h"

namespace eng {

struct Bundle {
    BundleInfo info;
    std::shared_ptr<BundleArchive> archive;

    std::string ReadText(const std::string& entry) const { return archive->Read(entry); }
    bool Contains(const std::string& entry) const { return archive->Contains(entry); }
};

}  // namespace eng
