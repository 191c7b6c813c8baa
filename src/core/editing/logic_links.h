#pragma once

#include <string>
#include <vector>

#include "model/link.h"

// What a Build may change that the element editor's undo steps hold on to:
// the name table and every element's ENABLE and INPUT with their @names. An
// undo step keeps links as they were when it was recorded, so once a Build has
// moved an element's link an undo could bring back a link the logic no longer
// stands behind; the editor then forgets its steps. A Build that only renamed
// (the names follow the links at the next Build) or that rejected a line
// (nothing is relinked then) keeps them.

namespace velk {

struct Project;

struct LogicLinks {
  struct Name {
    std::string name;
    Link digital;
    Link analogue;
    friend bool operator==(const Name&, const Name&) = default;
  };
  struct Element {
    Link enable;
    std::string enable_name;
    Link input;  // empty, with no name, for kinds without an INPUT
    std::string input_name;
    friend bool operator==(const Element&, const Element&) = default;
  };
  std::vector<Name> names;
  std::vector<Element> elements;  // page 1 to 10, each page's elements in order
  friend bool operator==(const LogicLinks&, const LogicLinks&) = default;
};

LogicLinks TakeLogicLinks(const Project& project);

// Whether every element has the same ENABLE and INPUT links in both.
bool SameElementLinks(const LogicLinks& a, const LogicLinks& b);

}  // namespace velk
