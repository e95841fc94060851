/*  The AAX module's exported interface.

    The AAX SDK is not available on this platform, so the AAX module is a small stand-in: it
    exports the seven ACF entry points of an AAX plug-in module (which answer without an AAX
    host behind them) and a plain C interface through which tests drive the same program the
    module carries, created through the plug-in factory with the AAX wrapper type.
*/
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t MovraAcfResult;     /* 0 = success, non-zero = failure */

MovraAcfResult ACFStartup (void* host);
MovraAcfResult ACFShutdown (void* host);
MovraAcfResult ACFGetSDKVersion (uint64_t* outVersion);
MovraAcfResult ACFRegisterPlugin (void* host, void** outPluginDefinition);
MovraAcfResult ACFRegisterComponent (void* host, uint32_t index, void** outComponentDefinition);
MovraAcfResult ACFGetClassFactory (void* host, const void* classID, const void* interfaceID, void** outFactory);
MovraAcfResult ACFCanUnloadNow (void* host);

/* Test interface. Every call but create accepts a null instance and then does nothing. */
typedef struct MovraAaxInstance MovraAaxInstance;

MovraAaxInstance* movra_aax_create (void);
void movra_aax_destroy (MovraAaxInstance*);
void movra_aax_prepare (MovraAaxInstance*, double sampleRate, int maximumBlockSize, int numChannels);
void movra_aax_process (MovraAaxInstance*, float* const* channels, int numChannels, int numSamples);
/* Writes up to capacity bytes of the state block; returns its full size. */
int movra_aax_get_state (MovraAaxInstance*, void* destination, int capacity);
void movra_aax_set_state (MovraAaxInstance*, const void* data, int size);
/* Copies a UTF-8 text, 0-terminated, into destination; returns its length. */
int movra_aax_get_wrapper_type_name (MovraAaxInstance*, char* destination, int capacity);
int movra_aax_get_version_text (MovraAaxInstance*, char* destination, int capacity);
int movra_aax_get_num_parameters (MovraAaxInstance*);
float movra_aax_get_parameter (MovraAaxInstance*, int index);
void movra_aax_set_parameter (MovraAaxInstance*, int index, float normalisedValue);
float movra_aax_get_parameter_default (MovraAaxInstance*, int index);
/* The AAX plug-in ID for a main bus configuration (channel counts 1 or 2). */
int32_t movra_aax_get_plugin_id (MovraAaxInstance*, int numInputChannels, int numOutputChannels, int forAudioSuite);

#ifdef __cplusplus
}
#endif
