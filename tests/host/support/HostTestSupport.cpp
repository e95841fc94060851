/*
 * Loads the built module through JUCE's VST3 or VST2 hosting, and reads and rewrites the state a
 * host stores for it. extractStateBlock finds the plug-in's "VC2!" block, looking inside the
 * base64 component that JUCE's VST3 host wraps in XML; the parse, replace and build helpers work
 * on that layout. countOnlyAllocationsOfModule locates the module's executable code once, in a
 * file-scope range. The allocation filter reads that range, so the counter counts only allocations
 * whose call stack passes through the module.
 */
#include "HostTestSupport.h"

#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>

namespace movra_test
{

const char* formatName (PluginFormat format)
{
    return format == PluginFormat::vst3 ? "VST3" : "VST2";
}

juce::File builtModule (PluginFormat format)
{
    if (format == PluginFormat::vst2)
        return juce::File (MOVRA_VST2_BINARY);

    // <bundle>.vst3/Contents/x86_64-linux/<name>.so
    return juce::File (MOVRA_VST3_BINARY).getParentDirectory().getParentDirectory().getParentDirectory();
}

// Uses the first type the format finds in the module. Each failure is reported with ADD_FAILURE
// and returns null, so the test goes on and the caller must check the result.
std::unique_ptr<juce::AudioPluginInstance> createBuiltPlugin (PluginFormat format, double sampleRate, int blockSize)
{
    std::unique_ptr<juce::AudioPluginFormat> pluginFormat;

    if (format == PluginFormat::vst3)
        pluginFormat = std::make_unique<juce::VST3PluginFormat>();
    else
        pluginFormat = std::make_unique<juce::VSTPluginFormat>();

    juce::OwnedArray<juce::PluginDescription> types;
    pluginFormat->findAllTypesForFile (types, builtModule (format).getFullPathName());

    if (types.isEmpty())
    {
        ADD_FAILURE() << "no plug-in found in " << builtModule (format).getFullPathName();
        return {};
    }

    juce::String error;
    auto instance = pluginFormat->createInstanceFromDescription (*types[0], sampleRate, blockSize, error);

    if (instance == nullptr)
    {
        ADD_FAILURE() << "could not load " << formatName (format) << ": " << error;
        return {};
    }

    return instance;
}

// Every bus is enabled before prepareToPlay, so the instance is prepared with all the channels it
// offers.
std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (PluginFormat format, double sampleRate, int blockSize)
{
    auto instance = createBuiltPlugin (format, sampleRate, blockSize);

    if (instance == nullptr)
        return {};

    instance->enableAllBuses();
    instance->prepareToPlay (sampleRate, blockSize);
    return instance;
}

// Returns the first parameter whose name, asked for with up to 1024 characters, equals the one
// given.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* p : plugin.getParameters())
        if (p->getName (1024) == name)
            return p;

    return nullptr;
}

// Scans for the first "VC2!" marker followed by a little-endian 32-bit length whose text and
// closing zero fit in the data. A length of 100 at offset i needs i + 109 bytes and yields a
// 109-byte block. Markers with a zero, negative or overlong length are skipped and the scan goes
// on.
juce::MemoryBlock extractStateBlock (const juce::MemoryBlock& hostState)
{
    const auto* data = static_cast<const char*> (hostState.getData());
    const auto size = (int) hostState.getSize();

    for (int i = 0; i + 8 <= size; ++i)
    {
        if (std::memcmp (data + i, "VC2!", 4) != 0)
            continue;

        const auto length = (int) juce::ByteOrder::littleEndianInt (data + i + 4);

        if (length <= 0 || i + 8 + length + 1 > size)
            continue;

        juce::MemoryBlock block (data + i, (size_t) (length + 9));

        // JUCE's VST3 host keeps the component's state base64-encoded in an XML of its own.
        if (auto xml = juce::parseXML (juce::String::fromUTF8 (data + i + 8, length)))
        {
            // A VST3PluginState text means the block lies in the decoded IComponent, which is
            // searched the same way. Without that child the result is empty. Text that does not
            // parse, or has another tag, is taken as the plug-in's own block.
            if (xml->hasTagName ("VST3PluginState"))
            {
                if (auto* component = xml->getChildByName ("IComponent"))
                {
                    juce::MemoryBlock inner;
                    inner.fromBase64Encoding (component->getAllSubText());
                    return extractStateBlock (inner);
                }

                return {};
            }
        }

        return block;
    }

    return {};
}

std::unique_ptr<juce::XmlElement> parseHostState (const juce::MemoryBlock& hostState)
{
    const auto block = extractStateBlock (hostState);

    // A block needs its 8-byte header and the closing zero; the text parsed lies between them.
    if (block.getSize() < 9)
        return {};

    return juce::parseXML (juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8,
                                                   (int) block.getSize() - 9));
}

namespace
{
    // Overwrites only the first occurrence, and only with text of the same UTF-8 byte length, so
    // no surrounding length field changes. Returns false when the lengths differ or the text is
    // absent.
    bool replaceBytes (juce::MemoryBlock& block, const juce::String& from, const juce::String& to)
    {
        const auto* f = from.toRawUTF8();
        const auto n = from.getNumBytesAsUTF8();
        auto* data = static_cast<char*> (block.getData());

        if (n != to.getNumBytesAsUTF8())
            return false;

        for (size_t i = 0; i + n <= block.getSize(); ++i)
        {
            if (std::memcmp (data + i, f, n) == 0)
            {
                std::memcpy (data + i, to.toRawUTF8(), n);
                return true;
            }
        }

        return false;
    }
}

juce::MemoryBlock replaceInHostState (const juce::MemoryBlock& hostState, const juce::String& from, const juce::String& to)
{
    auto outer = hostState;

    // When the whole state is JUCE's binary XML for its VST3 host, the text is replaced in the
    // decoded component, which is re-encoded and written back. Any other state is changed in its
    // raw bytes. Either way, a missed replacement gives an empty block.
    if (const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
    {
        if (xml->hasTagName ("VST3PluginState"))
        {
            auto* component = xml->getChildByName ("IComponent");

            if (component == nullptr)
                return {};

            juce::MemoryBlock inner;
            inner.fromBase64Encoding (component->getAllSubText());

            if (! replaceBytes (inner, from, to))
                return {};

            component->deleteAllTextElements();
            component->addTextElement (inner.toBase64Encoding());

            juce::MemoryBlock result;
            juce::AudioProcessor::copyXmlToBinary (*xml, result);
            return result;
        }
    }

    return replaceBytes (outer, from, to) ? outer : juce::MemoryBlock();
}

std::unique_ptr<juce::XmlElement> pluginStateOf (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);
    return parseHostState (hostState);
}

// Returns -1 when the state does not parse, has no PARAMS child, or lacks an attribute of that ID.
double savedParamValue (juce::AudioPluginInstance& instance, const char* paramID)
{
    const auto state = pluginStateOf (instance);
    const auto* params = state != nullptr ? state->getChildByName ("PARAMS") : nullptr;
    return params != nullptr ? params->getDoubleAttribute (paramID, -1.0) : -1.0;
}

juce::MemoryBlock pluginBlockFromText (const juce::String& xmlText)
{
    juce::MemoryBlock block;

    {
        // The stream lives in its own scope, so it is gone before the block is returned. The
        // length counts the text's UTF-8 bytes without the closing zero.
        juce::MemoryOutputStream out (block, false);
        out.write ("VC2!", 4);
        out.writeInt ((int) xmlText.getNumBytesAsUTF8());
        out.write (xmlText.toRawUTF8(), xmlText.getNumBytesAsUTF8());
        out.writeByte (0);
    }

    return block;
}

juce::MemoryBlock vst3HostStateFor (const juce::MemoryBlock& pluginBlock)
{
    juce::XmlElement hosted ("VST3PluginState");
    hosted.createNewChildElement ("IComponent")->addTextElement (pluginBlock.toBase64Encoding());

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (hosted, block);
    return block;
}

juce::MemoryBlock vst3ComponentStateOf (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);
    juce::MemoryBlock component;

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* child = xml->getChildByName ("IComponent"))
            component.fromBase64Encoding (child->getAllSubText());

    return component;
}

// Needs at least 16 bytes beginning with "VstW". The flag is the fourth big-endian 32-bit word, at
// bytes 12 to 15.
int vst2HeaderBypassFlag (const juce::MemoryBlock& componentState)
{
    const auto* data = static_cast<const char*> (componentState.getData());

    if (componentState.getSize() < 16 || std::memcmp (data, "VstW", 4) != 0)
        return -1;

    return (int) juce::ByteOrder::bigEndianInt (data + 12);
}

void processOneBlock (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    plugin.processBlock (buffer, midi);
}

namespace
{
    struct CodeRange
    {
        std::string path;
        std::uintptr_t begin = 0, end = 0;
    };

    // Filled by findModule while the loaded objects are walked, and read by
    // allocationComesFromModule on each filtered allocation.
    CodeRange moduleCode;

    // Matches the loaded object by its full path and takes its first executable PT_LOAD segment,
    // at the load address plus that segment's virtual address. Returning 1 stops dl_iterate_phdr.
    int findModule (dl_phdr_info* info, size_t, void*)
    {
        if (info->dlpi_name == nullptr || moduleCode.path != info->dlpi_name)
            return 0;

        for (int i = 0; i < info->dlpi_phnum; ++i)
        {
            const auto& header = info->dlpi_phdr[i];

            if (header.p_type == PT_LOAD && (header.p_flags & PF_X) != 0)
            {
                moduleCode.begin = info->dlpi_addr + header.p_vaddr;
                moduleCode.end = moduleCode.begin + header.p_memsz;
                return 1;
            }
        }

        return 0;
    }

    // True when any of up to 48 return addresses on the current stack lies in the module's code
    // range; deeper callers are not looked at.
    bool allocationComesFromModule()
    {
        void* frames[48];
        const auto n = backtrace (frames, 48);

        for (int i = 0; i < n; ++i)
        {
            const auto address = reinterpret_cast<std::uintptr_t> (frames[i]);

            if (address >= moduleCode.begin && address < moduleCode.end)
                return true;
        }

        return false;
    }
}

void countOnlyAllocationsOfModule (const juce::File& moduleBinary)
{
    moduleCode = {};
    moduleCode.path = moduleBinary.getFullPathName().toStdString();
    dl_iterate_phdr (findModule, nullptr);

    // A begin of zero means no loaded object had that path. The filter is still installed, and its
    // empty range then matches no allocation.
    if (moduleCode.begin == 0)
        ADD_FAILURE() << "module not loaded: " << moduleCode.path;

    void* warmUp[4];
    backtrace (warmUp, 4);      // the first call loads the unwinder
    AllocationCounter::setFilter (allocationComesFromModule);
}

// Runs JUCE's dispatch loop for the given milliseconds, handling whatever messages arrive
// meanwhile.
void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

} // namespace movra_test
