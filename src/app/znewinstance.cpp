/*
 * Builds the arguments for a second process of the program that opens a chart: the current
 * language switch, then the chart's absolute, normalized path.
 */
#include "app/znewinstance.h"

#include <filesystem>
#include <system_error>

#include "lib/zlanguage.h"

std::vector<std::string> NewInstanceArguments(const std::string& chartPath, int language) {
    if (chartPath.empty()) return {};
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(chartPath, error);
    // When the absolute path cannot be formed, the path is passed on as given.
    if (error) absolute = chartPath;
    return {language == kLangJapanese ? "-Ljpn" : "-Leng", absolute.lexically_normal().string()};
}
