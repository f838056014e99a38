/*
 * Completes a print to PDF. The pages are written to "<target>.part", and that file takes the
 * target's name only when the print succeeded and the file is non-empty. Otherwise the part file
 * is removed and an error message in the interface language is returned.
 */
#include "print/zpdffile.h"

#include <filesystem>
#include <system_error>

#include "lib/zlanguage.h"

std::string PdfTemporaryPath(const std::string& target) { return target + ".part"; }

std::string PdfCannotWriteMessage(const std::string& path) {
    return std::string(Tr("PDFファイルを書き込めません: ", "The PDF file cannot be written: ")) + path;
}

bool FinishPdfFile(const std::string& target, bool printed, std::string& error) {
    const std::filesystem::path temporary = std::filesystem::u8path(PdfTemporaryPath(target));
    std::error_code ec;
    if (!printed) {
        std::filesystem::remove(temporary, ec);
        return true;
    }
    // A missing or empty part file counts as a failed write. The target is left untouched in that
    // case.
    if (!std::filesystem::is_regular_file(temporary, ec) || std::filesystem::file_size(temporary, ec) == 0) {
        std::filesystem::remove(temporary, ec);
        error = PdfCannotWriteMessage(target);
        return false;
    }
    // On success the rename replaces an existing target file.
    std::filesystem::rename(temporary, std::filesystem::u8path(target), ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        error = PdfCannotWriteMessage(target);
        return false;
    }
    return true;
}
