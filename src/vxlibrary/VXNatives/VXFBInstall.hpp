#pragma once

// Registers the installation with the social network through its native plug-in VXNFacebook. The
// plug-in is looked up once a runtime, at the first use (missing: reported then, and registerInstall
// does nothing). No loader loads the module.

namespace vxlibrary {

class VXFBInstall {
  public:
    static constexpr const char* kPlugin = "VXNFacebook";
    // Looks the plug-in up if this runtime has not yet.
    static void load();
    // The plug-in's registerInstall with configVXFB.appId; nothing while no id is set.
    static void registerInstall();
};

}  // namespace vxlibrary
