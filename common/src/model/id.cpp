#include "model/id.hpp"

#include <random>  // the per-thread generator

namespace quillfen {

namespace {

std::mt19937& thread_generator() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator;
}

}  // namespace

Id Id::random() {
    constexpr std::size_t kLength = 7;
    auto& gen = thread_generator();
    std::uniform_int_distribution<int> letter{0, 25};
    std::string text;
    text.reserve(kLength);
    for (std::size_t i = 0; i < kLength; ++i) {
        const char lower = static_cast<char>('a' + letter(gen));
        // A second 32-bit draw decides the case: top bit set keeps the letter lower case.
        const std::uint32_t coin = static_cast<std::uint32_t>(gen());
        text += (coin & 0x80000000u) != 0 ? lower : static_cast<char>(lower - 'a' + 'A');
    }
    return Id{std::move(text)};
}

}  // namespace quillfen
