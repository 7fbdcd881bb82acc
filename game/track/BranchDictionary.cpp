#include "game/track/BranchDictionary.h"

#include <stdexcept>
#include <string>

Branch& BranchDictionary::Add(int key, Branch branch) {
    if (ContainsKey(key)) throw std::invalid_argument("the branch key " + std::to_string(key) + " is used twice");
    mIndex.emplace(key, mEntries.size());
    mEntries.emplace_back(key, std::move(branch));
    return mEntries.back().second;
}

Branch& BranchDictionary::At(int key) {
    return const_cast<Branch&>(std::as_const(*this).At(key));
}

const Branch& BranchDictionary::At(int key) const {
    if (const Branch* b = Find(key)) return *b;
    throw std::out_of_range("the track network has no branch with key " + std::to_string(key));
}

Branch* BranchDictionary::Find(int key) {
    return const_cast<Branch*>(std::as_const(*this).Find(key));
}

const Branch* BranchDictionary::Find(int key) const {
    auto it = mIndex.find(key);
    return it == mIndex.end() ? nullptr : &mEntries[it->second].second;
}

void BranchDictionary::Clear() {
    mEntries.clear();
    mIndex.clear();
}
