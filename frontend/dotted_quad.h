// The join screen's check of a typed IPv4 address.
#pragma once

// 1 for four dot-separated groups of at most three characters, no letters, each at most 255
// (an empty group counts as 0); what follows the fourth group's dot is not examined.
int IsValidDottedQuad(const char* text);
