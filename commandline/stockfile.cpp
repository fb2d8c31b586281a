// SPDX-License-Identifier: MIT
#include "commandline/stockfile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "commandline/commandline.h"
#include "commandline/outputtext.h"
#include "commandline/terminal.h"

namespace veskarn {

namespace {

// The most a stock list may take: a thousand values, each written out in
// full with room to spare. A longer file is refused before it is read.
constexpr std::size_t StockListMostBytes = std::size_t{64} * 1024;

struct TFileClose {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole stock list, or the reason it cannot be had (and the exit
// status that goes with it).
struct TStockText {
    std::string text;
    std::string error;
    int status = EXIT_SUCCESS;
};

TStockText ReadStockText(std::string_view name)
{
    TStockText stock;
    std::string shown = "\"";
    shown += ShownText(name);
    shown += '"';
    std::unique_ptr<std::FILE, TFileClose> opened;
    std::FILE* file = stdin;
    if (name != "-") {
        opened.reset(std::fopen(std::string(name).c_str(), "rb"));
        // a folder opens on some systems, and then fails to read: it is no
        // stock list, as a missing file is none
        struct stat status { };
        if (opened && ::fstat(::fileno(opened.get()), &status) == 0 && S_ISDIR(status.st_mode)) {
            opened.reset();
            errno = EISDIR;
        }
        if (!opened) {
            stock.error = "cannot open the stock list " + shown + ": " + std::strerror(errno);
            stock.status = ExitRefused;
            return stock;
        }
        file = opened.get();
    }
    // one byte past the most, to tell a list that is just short enough
    stock.text.resize(StockListMostBytes + 1);
    std::size_t size = 0;
    while (size < stock.text.size()) {
        const std::size_t got =
            std::fread(stock.text.data() + size, 1, stock.text.size() - size, file);
        size += got;
        if (got == 0)
            break;
    }
    if (std::ferror(file) != 0) {
        stock.error = "could not read the stock list " + shown;
        stock.status = EXIT_FAILURE;
        return stock;
    }
    if (size > StockListMostBytes) {
        stock.error = "the stock list " + shown + " is longer than 64 KiB";
        stock.status = ExitRefused;
        return stock;
    }
    stock.text.resize(size);
    return stock;
}

}  // namespace

TStockRead ReadStock(std::string_view name, std::string_view separator)
{
    const TStockText stock = ReadStockText(name);
    if (!stock.error.empty()) {
        WriteError(stock.error);
        return {std::nullopt, stock.status};
    }
    TStockListParse list = ParseStockList(stock.text, separator);
    if (!list.error.empty()) {
        WriteRefusal(name, list.error);
        return {std::nullopt, ExitRefused};
    }
    return {std::move(list), EXIT_SUCCESS};
}

}  // namespace veskarn
