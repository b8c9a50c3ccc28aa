#include "tools/dem_convert/source_rank.h"

#include <array>
#include <cctype>

namespace terrain {
namespace {

struct product_name {
    std::string_view name;
    int rank;
};

// The 10 m products are alike in detail: one is drawn from volcano base maps, the
// other from topographic maps, and neither is finer.
constexpr std::array<product_name, 6> products{{
    {"DEM1A", 0}, {"DEM5A", 1}, {"DEM5B", 2}, {"DEM5C", 3}, {"DEM10A", 4}, {"DEM10B", 4}}};
constexpr int unknown_product_rank = 5;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The file's own name: what follows the last folder or archive.
std::string_view base_name(std::string_view name) {
    for (std::string_view separator : {std::string_view("/"), std::string_view("\xc2\xbb")}) {
        const std::size_t at = name.rfind(separator);
        if (at != std::string_view::npos) name.remove_prefix(at + separator.size());
    }
    return name;
}

// "DEM5A" in "FG-GML-5339-45-00-DEM5A-20161001.xml", in any letter case, and where it ends.
const product_name* product_in(std::string_view name, std::size_t& end) {
    std::string upper(name);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (std::size_t at = upper.find("DEM"); at != std::string::npos; at = upper.find("DEM", at + 1)) {
        for (const product_name& p : products) {
            const std::size_t after = at + p.name.size();
            if (upper.compare(at, p.name.size(), p.name) == 0 && (after == upper.size() || !std::isalnum(static_cast<unsigned char>(upper[after])))) {
                end = after;
                return &p;
            }
        }
    }
    return nullptr;
}

// Eight digits that read as a date of this or the last century, "YYYY-MM-DD".
std::string date_in(std::string_view text) {
    for (std::size_t at = 0; at + 8 <= text.size(); ++at) {
        const bool starts_run = at == 0 || !is_digit(text[at - 1]);
        const bool ends_run = at + 8 == text.size() || !is_digit(text[at + 8]);
        bool digits = true;
        for (std::size_t k = 0; k < 8; ++k) digits = digits && is_digit(text[at + k]);
        if (!starts_run || !ends_run || !digits) continue;
        const std::string_view d = text.substr(at, 8);
        if (d.substr(0, 2) != "19" && d.substr(0, 2) != "20") continue;
        return std::string(d.substr(0, 4)) + "-" + std::string(d.substr(4, 2)) + "-" + std::string(d.substr(6, 2));
    }
    return {};
}

// A registration date as the file writes it ("2016-10-01", perhaps with a time), or
// nothing when it is no date.
std::string registration_date(std::string_view written) {
    if (written.size() < 10) return {};
    const std::string_view d = written.substr(0, 10);
    for (std::size_t k = 0; k < 10; ++k) {
        if ((k == 4 || k == 7) ? d[k] != '-' : !is_digit(d[k])) return {};
    }
    return std::string(d);
}

// The product a type text names; 5 m photogrammetry is DEM5B or DEM5C, which only the
// name tells apart: the better of the two is assumed.
const product_name* product_of_type(std::string_view type) {
    if (type.starts_with("1m")) return &products[0];
    if (type.starts_with("5m")) return type.find("数値地形") != std::string_view::npos ? &products[2] : &products[1];
    if (type.starts_with("10m")) return type.find("火山") != std::string_view::npos ? &products[4] : &products[5];
    return nullptr;
}

}  // namespace

std::string source_kind::text() const {
    return product + (survey.empty() ? " (no date)" : " of " + survey);
}

std::string cells_text(const source_kind& kind, std::int64_t cells) {
    return kind.text() + ": " + std::to_string(cells) + (cells == 1 ? " cell" : " cells");
}

source_rank rank_of(const dem_header& header, std::string_view name) {
    const std::string_view base = base_name(name);
    std::size_t product_end = 0;
    const product_name* product = product_in(base, product_end);
    source_rank rank;
    rank.name = std::string(name);
    rank.name_date = date_in(product != nullptr ? base.substr(product_end) : base);
    if (rank.name_date.empty() && product != nullptr) rank.name_date = date_in(base);
    if (product == nullptr) product = product_of_type(header.type);
    rank.kind.product_rank = product != nullptr ? product->rank : unknown_product_rank;
    rank.kind.product = product != nullptr ? std::string(product->name) : header.type;
    rank.kind.survey = registration_date(header.registered);
    if (rank.kind.survey.empty()) rank.kind.survey = rank.name_date;
    return rank;
}

bool better(const source_rank& a, const source_rank& b) {
    // Finer first; then the later survey and name date (an empty date is the oldest);
    // then the name, smaller first, only so that the choice is fixed.
    if (a.kind.product_rank != b.kind.product_rank) return a.kind.product_rank < b.kind.product_rank;
    if (a.kind.survey != b.kind.survey) return a.kind.survey > b.kind.survey;
    if (a.name_date != b.name_date) return a.name_date > b.name_date;
    if (a.kind.product != b.kind.product) return a.kind.product < b.kind.product;
    return a.name < b.name;
}

}  // namespace terrain
