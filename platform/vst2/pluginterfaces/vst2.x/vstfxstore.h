// Preset-bank chunk layout of the VST2 interface, as the VST3 wrapper needs it when the
// VST3 module stands in for the VST2 module in a saved project ("CcnK"/"FBCh" chunks).
// The distribution's VST2 headers (fst) lack this file. The wrapper includes it inside its
// own namespace, so it must not include anything itself. All fields are big-endian on disk;
// the header of a bank with an opaque chunk is 160 bytes, the chunk bytes follow.
#pragma once

struct fxProgram
{
    int chunkMagic;      // 'CcnK'
    int byteSize;        // size of this chunk, excluding chunkMagic and byteSize
    int fxMagic;         // 'FxCk' (parameters) or 'FPCh' (opaque chunk)
    int version;
    int fxID;            // the plug-in's unique ID
    int fxVersion;
    int numParams;
    char prgName[28];

    union
    {
        float params[1];
        struct
        {
            int size;
            char chunk[1];
        } data;
    } content;
};

struct fxBank
{
    int chunkMagic;      // 'CcnK'
    int byteSize;        // size of this chunk, excluding chunkMagic and byteSize
    int fxMagic;         // 'FxBk' (programs) or 'FBCh' (opaque chunk)
    int version;         // 1 or 2
    int fxID;            // the plug-in's unique ID
    int fxVersion;
    int numPrograms;
    int currentProgram;  // version 2 only
    char future[124];

    union
    {
        fxProgram programs[1];
        struct
        {
            int size;
            char chunk[1];
        } data;
    } content;
};

static_assert (sizeof (int) == 4, "the chunk layout needs 32-bit ints");
