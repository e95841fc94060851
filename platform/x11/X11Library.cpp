#include "X11Library.h"

#include "LoadedLibrary.h"

namespace vantel
{

const X11Library& X11Library::get()
{
    static const X11Library library;
    return library;
}

X11Library::X11Library()
{
    const LoadedLibrary xcb ("libxcb.so.1");

    xcbFound = xcb.find (connect, "xcb_connect")
              && xcb.find (disconnect, "xcb_disconnect")
              && xcb.find (connectionHasError, "xcb_connection_has_error")
              && xcb.find (getFileDescriptor, "xcb_get_file_descriptor")
              && xcb.find (getSetup, "xcb_get_setup")
              && xcb.find (setupRootsIterator, "xcb_setup_roots_iterator")
              && xcb.find (screenNext, "xcb_screen_next")
              && xcb.find (flush, "xcb_flush")
              && xcb.find (pollForEvent, "xcb_poll_for_event")
              && xcb.find (internAtom, "xcb_intern_atom")
              && xcb.find (internAtomReply, "xcb_intern_atom_reply")
              && xcb.find (getProperty, "xcb_get_property")
              && xcb.find (getPropertyReply, "xcb_get_property_reply")
              && xcb.find (getPropertyValue, "xcb_get_property_value")
              && xcb.find (getPropertyValueLength, "xcb_get_property_value_length")
              && xcb.find (queryTree, "xcb_query_tree")
              && xcb.find (queryTreeReply, "xcb_query_tree_reply")
              && xcb.find (translateCoordinates, "xcb_translate_coordinates")
              && xcb.find (translateCoordinatesReply, "xcb_translate_coordinates_reply")
              && xcb.find (getInputFocus, "xcb_get_input_focus")
              && xcb.find (getInputFocusReply, "xcb_get_input_focus_reply")
              && xcb.find (setInputFocus, "xcb_set_input_focus")
              && xcb.find (queryPointer, "xcb_query_pointer")
              && xcb.find (queryPointerReply, "xcb_query_pointer_reply")
              && xcb.find (getWindowAttributes, "xcb_get_window_attributes")
              && xcb.find (getWindowAttributesReply, "xcb_get_window_attributes_reply")
              && xcb.find (getGeometry, "xcb_get_geometry")
              && xcb.find (getGeometryReply, "xcb_get_geometry_reply")
              && xcb.find (sendEvent, "xcb_send_event")
              && xcb.find (changeWindowAttributes, "xcb_change_window_attributes")
              && xcb.find (getKeyboardMapping, "xcb_get_keyboard_mapping")
              && xcb.find (getKeyboardMappingReply, "xcb_get_keyboard_mapping_reply")
              && xcb.find (getKeyboardMappingKeysyms, "xcb_get_keyboard_mapping_keysyms");
}

} // namespace vantel
