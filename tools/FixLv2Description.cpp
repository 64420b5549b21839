// Mends the LV2 description (dsp.ttl) that JUCE 7.0.5 writes for the plug-in:
//  - the plug-in class becomes lv2:DistortionPlugin instead of the generic lv2:Plugin;
//  - scale points of discrete parameters carry plain values. JUCE writes the normalised
//    value (0, 0.5, 1) on a plain range (0..2), so hosts mislabel the choices and cannot
//    select the last one. The k-th of N points becomes minimum + k * (maximum - minimum) / (N - 1).
// Usage: FixLv2Description path/to/dsp.ttl   (rewrites the file in place; running it twice is harmless)

#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::string fixScalePoints (const std::string& block)
{
    static const std::regex minimumRe { R"(lv2:minimum ([-+0-9.eE]+))" };
    static const std::regex maximumRe { R"(lv2:maximum ([-+0-9.eE]+))" };
    static const std::regex valueRe { R"(rdf:value ([-+0-9.eE]+) ;)" };

    std::smatch minimum, maximum;
    if (block.find ("lv2:scalePoint") == std::string::npos
        || ! std::regex_search (block, minimum, minimumRe)
        || ! std::regex_search (block, maximum, maximumRe))
        return block;

    const double lo = std::stod (minimum[1]), hi = std::stod (maximum[1]);
    const auto count = std::distance (std::sregex_iterator (block.begin(), block.end(), valueRe), std::sregex_iterator());
    if (count < 2)
        return block;

    std::string out;
    auto tail = block.cbegin();
    long k = 0;
    for (std::sregex_iterator it (block.begin(), block.end(), valueRe), end; it != end; ++it, ++k)
    {
        out.append (tail, (*it)[0].first);
        std::ostringstream value;
        value << "rdf:value " << lo + (double) k * (hi - lo) / (double) (count - 1) << " ;";
        out += value.str();
        tail = (*it)[0].second;
    }
    out.append (tail, block.cend());
    return out;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " dsp.ttl\n";
        return 2;
    }

    std::ifstream in (argv[1], std::ios::binary);
    if (! in)
    {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    in.close();

    const std::string genericClass = "\ta lv2:Plugin ;";
    if (auto pos = text.find (genericClass); pos != std::string::npos)
        text.replace (pos, genericClass.size(), "\ta lv2:DistortionPlugin ;");

    // Turtle statements about one subject are separated by blank lines in JUCE's output.
    std::string result;
    std::size_t start = 0;
    while (start < text.size())
    {
        auto end = text.find ("\n\n", start);
        end = end == std::string::npos ? text.size() : end + 2;
        result += fixScalePoints (text.substr (start, end - start));
        start = end;
    }

    const std::string tmp = std::string (argv[1]) + ".tmp";
    {
        std::ofstream out (tmp, std::ios::binary | std::ios::trunc);
        out << result;
        if (! out.flush())
        {
            std::cerr << "cannot write " << tmp << "\n";
            return 1;
        }
    }
    if (std::rename (tmp.c_str(), argv[1]) != 0)
    {
        std::cerr << "cannot replace " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
