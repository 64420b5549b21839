// Mends the LV2 description that JUCE 7.0.5 writes for the plug-in (juce_LV2_Client.cpp), so that
// hosts read what the plug-in is and lv2_validate finds nothing it can mend:
//  dsp.ttl
//  - the plug-in class becomes lv2:DistortionPlugin instead of the generic lv2:Plugin, and the
//    plug-in is also a doap:Project, the class its doap:maintainer and doap:release belong to;
//  - scale points of discrete parameters carry plain values. JUCE writes the normalised value
//    (0, 0.5, 1) on a plain range (0..2), so hosts mislabel the choices and cannot select the
//    last one. The k-th of N points becomes minimum + k * (maximum - minimum) / (N - 1);
//  - the maintainer's empty address (foaf:mbox <>) goes: an empty IRI is the file itself, which
//    lilv then shows as the author's e-mail;
//  - the program property that the bundle's preset (in manifest.ttl) stores is declared, with a
//    label, as every property must be;
//  ui.ttl
//  - ui:noUserResize is a feature, not extension data, and opts:interface is extension data, not
//    a feature: each is taken out of the list it does not belong to (each stays in the other).
//
// What stays: JUCE writes pg:group and lv2:portProperty on parameters, where the LV2 schema allows
// them on ports only; JUCE's own LV2 host reads them there (parameter groups, toggles, choices),
// so they are kept, and tests/lv2/validate_description.py accepts exactly those.
//
// Usage: FixLv2Description path/to/Bundle.lv2   (rewrites the files in place; running it twice is harmless)

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

namespace
{
std::optional<std::string> readFile (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    if (! in)
        return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Writes beside the file, then replaces it: a failure leaves the old file as it was.
bool replaceFile (const std::string& path, const std::string& text)
{
    const auto tmp = path + ".tmp";
    {
        std::ofstream out (tmp, std::ios::binary | std::ios::trunc);
        out << text;
        if (! out.flush())
            return false;
    }
    return std::rename (tmp.c_str(), path.c_str()) == 0;
}

void replaceFirst (std::string& text, const std::string& from, const std::string& to)
{
    if (auto pos = text.find (from); pos != std::string::npos)
        text.replace (pos, from.size(), to);
}

// Removes `line` from the block of statements that starts with `blockStart`, if it is there.
void removeLineFromBlock (std::string& text, const std::string& blockStart, const std::string& line)
{
    const auto start = text.find (blockStart);
    if (start == std::string::npos)
        return;
    const auto end = text.find (" ;\n", start);
    const auto pos = text.find (line, start);
    if (pos != std::string::npos && pos < end)
        text.erase (pos, line.size());
}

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

std::string fixPluginDescription (std::string text)
{
    replaceFirst (text, "\ta lv2:Plugin ;", "\ta lv2:DistortionPlugin , doap:Project ;");
    replaceFirst (text, "\t\tfoaf:mbox <> ;\n", "");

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

    const std::string programProperty = "plug:Program\n";
    if (result.find (programProperty) == std::string::npos)
        result += "\n" + programProperty
                + "\ta rdf:Property ;\n"
                  "\trdfs:label \"Program\" ;\n"
                  "\trdfs:comment \"The index of the program that a preset of the plug-in selects.\" ;\n"
                  "\trdfs:range xsd:int .\n";
    return result;
}

std::string fixUiDescription (std::string text)
{
    removeLineFromBlock (text, "\tlv2:extensionData\n", "\t\tui:noUserResize ,\n");
    removeLineFromBlock (text, "\tlv2:optionalFeature\n", "\t\topts:interface ,\n");
    return text;
}

bool fixFile (const std::string& path, std::string (*fix) (std::string))
{
    const auto text = readFile (path);
    if (! text)
    {
        std::cerr << "cannot read " << path << "\n";
        return false;
    }
    if (! replaceFile (path, fix (*text)))
    {
        std::cerr << "cannot replace " << path << "\n";
        return false;
    }
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: " << argv[0] << " Bundle.lv2\n";
        return 2;
    }

    const std::string bundle = argv[1];
    const bool fixed = fixFile (bundle + "/dsp.ttl", fixPluginDescription)
                    && fixFile (bundle + "/ui.ttl", fixUiDescription);
    return fixed ? 0 : 1;
}
