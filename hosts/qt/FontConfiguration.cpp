/*
 * Makes fontconfig use a configuration that holds only the given font folder, unless the user
 * chose a configuration through the environment. It builds a new configuration from an XML string,
 * checks that it holds the program's font family, and only then makes it current. Any failure
 * leaves the current configuration as it was and returns false.
 */
#include "hosts/qt/FontConfiguration.h"

#include "hosts/qt/Look.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qt {

namespace {

// Environment variables by which a user chooses fontconfig's configuration.
constexpr std::array<const char*, 2> ChoosingVariables{"FONTCONFIG_FILE", "FONTCONFIG_PATH"};

struct ConfigRelease {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using ConfigPointer = std::unique_ptr<FcConfig, ConfigRelease>;

// fontconfig's strings are null-terminated unsigned bytes.
std::vector<FcChar8> fcString(std::string_view text)
{
    std::vector<FcChar8> bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// Compares the first family name of each system font with family, exactly and case-sensitively
// through FcStrCmp.
bool holdsFamily(FcConfig* config, std::string_view family)
{
    const FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    if (!fonts)
        return false;
    const std::vector<FcChar8> wanted = fcString(family);
    for (int i = 0; i < fonts->nfont; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch
            && FcStrCmp(name, wanted.data()) == 0)
            return true;
    }
    return false;
}

} // namespace

bool useOwnFontConfiguration(const char* folder)
{
    // A configuration the user chose wins, and the folder is then not used at all.
    for (const char* chosen : ChoosingVariables) {
        if (std::getenv(chosen))
            return false;
    }
    // The system's caches already describe the folder, so its faces are not scanned again.
    const std::vector<FcChar8> xml = fcString(std::string("<fontconfig><dir>") + folder
                                              + "</dir><cachedir>/var/cache/fontconfig</cachedir>"
                                                "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>");
    const ConfigPointer config(FcConfigCreate());
    if (!config || !FcConfigParseAndLoadFromMemory(config.get(), xml.data(), FcFalse)
        || !FcConfigBuildFonts(config.get()) || !holdsFamily(config.get(), FontFamily))
        return false;
    // True only if fontconfig accepted the new configuration as current.
    return FcConfigSetCurrent(config.get()) == FcTrue;
}

} // namespace qt
