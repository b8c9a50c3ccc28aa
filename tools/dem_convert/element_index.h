#pragma once
// The elements of a parsed XML document in the namespaces a reader asks for, each known
// by its namespace URI and local name whatever its prefix. Built in one walk of the
// tree (a loop, not a recursion) that keeps the declarations in scope as it goes;
// each look-up after it is a binary search. Hostile files cost time in proportion to
// their size, however deep they nest or however many declarations they carry.
#include <pugixml.hpp>

#include <cstddef>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace terrain {

// An element found (or the document itself), with its place in document order.
struct indexed_element {
    pugi::xml_node node;
    std::size_t first = 0;  // its number in document order, from 1
    std::size_t end = 0;    // one past the number of the last element below it

    explicit operator bool() const { return static_cast<bool>(node); }
};

class element_index {
public:
    element_index(const pugi::xml_document& document, std::vector<std::string_view> namespaces);

    // The document, below which every element lies.
    indexed_element document() const { return document_; }

    // The first element below `from` (in document order) with this namespace and local
    // name; empty when there is none, or when `from` is empty.
    indexed_element find(const indexed_element& from, std::string_view uri, std::string_view local) const;

    // Whether another element named as `element` is is a sibling after it.
    bool has_later_sibling(const indexed_element& element, std::string_view uri, std::string_view local) const;

private:
    using name = std::pair<std::string_view, std::string_view>;  // namespace URI, local name
    const std::vector<indexed_element>* named(std::string_view uri, std::string_view local) const;

    std::map<name, std::vector<indexed_element>> elements_;  // each in document order
    indexed_element document_;
};

// Whether some node lies more than `most` levels below the document.
bool nested_deeper_than(const pugi::xml_document& document, int most);

}  // namespace terrain
