// Anchors the test host's JUCE build: the modules' sources compile into this library once.
namespace movra_test_host_anchor { int anchor = 0; }
