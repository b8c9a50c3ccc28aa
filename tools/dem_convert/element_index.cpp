#include "tools/dem_convert/element_index.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace terrain {
namespace {

std::string_view local_name(std::string_view name) {
    const std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The namespace declarations in scope where a walk of the tree is: each element's are
// taken when the walk enters it and dropped when it leaves, so that finding an
// element's namespace is one look-up.
class namespace_scope {
public:
    // The last attribute first, so that of two declarations of one prefix on one
    // element the first is in force.
    void enter(pugi::xml_node element) {
        for (pugi::xml_attribute a = element.last_attribute(); a; a = a.previous_attribute()) {
            if (declares(a)) uris_[a.name()].push_back(a.value());
        }
    }

    void leave(pugi::xml_node element) {
        for (pugi::xml_attribute a = element.last_attribute(); a; a = a.previous_attribute()) {
            if (declares(a)) uris_[a.name()].pop_back();
        }
    }

    // The namespace of the element the walk is in: the nearest declaration of its
    // prefix ("xmlns:p" for "p:name", "xmlns" for "name"), empty when none is.
    std::string_view uri_of(pugi::xml_node element) {
        const std::string_view name = element.name();
        const std::size_t colon = name.find(':');
        declaration_.assign("xmlns");
        if (colon != std::string_view::npos) declaration_.append(":").append(name.substr(0, colon));
        const auto found = uris_.find(declaration_);
        return found == uris_.end() || found->second.empty() ? std::string_view() : found->second.back();
    }

private:
    static bool declares(pugi::xml_attribute a) {
        const std::string_view name = a.name();
        return name == "xmlns" || name.starts_with("xmlns:");
    }

    std::unordered_map<std::string_view, std::vector<std::string_view>> uris_;
    std::string declaration_;
};

}  // namespace

element_index::element_index(const pugi::xml_document& document, std::vector<std::string_view> namespaces) {
    namespace_scope scope;
    // For each element the walk is in, where its entry is (none for one not kept).
    std::vector<std::pair<std::vector<indexed_element>*, std::size_t>> open;
    std::size_t number = 1;
    const auto enter = [&](pugi::xml_node element) {
        scope.enter(element);
        const std::string_view uri = scope.uri_of(element);
        std::vector<indexed_element>* kept = nullptr;
        if (std::find(namespaces.begin(), namespaces.end(), uri) != namespaces.end()) {
            kept = &elements_[{uri, local_name(element.name())}];
            kept->push_back({element, number, 0});
        }
        open.emplace_back(kept, kept ? kept->size() - 1 : 0);
        ++number;
    };
    const auto leave = [&](pugi::xml_node element) {
        scope.leave(element);
        if (open.back().first) (*open.back().first)[open.back().second].end = number;
        open.pop_back();
    };
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            enter(node);
            if (node.first_child()) {
                node = node.first_child();
                continue;
            }
            leave(node);
        }
        // On to the next sibling of the node or of its nearest ancestor that has one,
        // leaving each element on the way up.
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (node.type() == pugi::node_element) leave(node);
        }
        if (node) node = node.next_sibling();
    }
    document_ = {document, 0, number};
}

const std::vector<indexed_element>* element_index::named(std::string_view uri, std::string_view local) const {
    const auto found = elements_.find({uri, local});
    return found == elements_.end() ? nullptr : &found->second;
}

indexed_element element_index::find(const indexed_element& from, std::string_view uri, std::string_view local) const {
    const std::vector<indexed_element>* list = named(uri, local);
    if (!from || list == nullptr) return {};
    const auto below = std::upper_bound(list->begin(), list->end(), from.first,
                                        [](std::size_t first, const indexed_element& e) { return first < e.first; });
    return below != list->end() && below->first < from.end ? *below : indexed_element{};
}

bool element_index::has_later_sibling(const indexed_element& element, std::string_view uri,
                                      std::string_view local) const {
    const std::vector<indexed_element>* list = named(uri, local);
    if (!element || list == nullptr) return false;
    const pugi::xml_node parent = element.node.parent();
    return std::any_of(list->begin(), list->end(), [&](const indexed_element& other) {
        return other.first > element.first && other.node.parent() == parent;
    });
}

bool nested_deeper_than(const pugi::xml_document& document, int most) {
    int depth = 1;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.first_child()) {
            if (++depth > most) return true;
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        if (node) node = node.next_sibling();
    }
    return false;
}

}  // namespace terrain
