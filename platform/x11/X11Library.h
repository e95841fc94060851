#pragma once

#include <cstdlib>
#include <memory>

// XCB's types: include this in a source that compiles on its own (see movra_batch_sources).
#include <xcb/xcb.h>

namespace vantel
{

/** The functions of XCB that the plug-in's X11 layers call on the connection they share
    (X11Connection), found once in the library the process has, loaded at run time (as the
    application framework loads Xlib) so that nothing links against it; it stays loaded for the
    life of the process. XCB, unlike Xlib, keeps everything about a connection on the connection:
    a request's error comes back with its reply (or as an event), and a connection whose server
    has gone is marked broken and answers nothing from then on, with no handler anywhere that
    could end the process.

    hasXcb() is false when the library or one of its functions is missing; then none of its
    functions may be called.
*/
struct X11Library
{
    static const X11Library& get();

    bool hasXcb() const noexcept        { return xcbFound; }

    /** Frees what XCB hands over: replies, events, errors. */
    struct Free
    {
        void operator() (void* answer) const noexcept   { std::free (answer); }
    };

    /** Waits for the reply to a request: null when the request failed (its error is dropped) or
        the connection broke. */
    template <typename Reply, typename Cookie>
    static std::unique_ptr<Reply, Free> waitForReply (Reply* (*reply) (xcb_connection_t*, Cookie, xcb_generic_error_t**),
                                                      xcb_connection_t* connection, Cookie cookie)
    {
        xcb_generic_error_t* error = nullptr;
        std::unique_ptr<Reply, Free> answer (reply (connection, cookie, &error));
        std::free (error);
        return answer;
    }

    xcb_connection_t* (*connect) (const char*, int*) = nullptr;
    void (*disconnect) (xcb_connection_t*) = nullptr;
    int (*connectionHasError) (xcb_connection_t*) = nullptr;
    int (*getFileDescriptor) (xcb_connection_t*) = nullptr;
    const xcb_setup_t* (*getSetup) (xcb_connection_t*) = nullptr;
    xcb_screen_iterator_t (*setupRootsIterator) (const xcb_setup_t*) = nullptr;
    void (*screenNext) (xcb_screen_iterator_t*) = nullptr;
    int (*flush) (xcb_connection_t*) = nullptr;
    xcb_generic_event_t* (*pollForEvent) (xcb_connection_t*) = nullptr;

    xcb_intern_atom_cookie_t (*internAtom) (xcb_connection_t*, uint8_t, uint16_t, const char*) = nullptr;
    xcb_intern_atom_reply_t* (*internAtomReply) (xcb_connection_t*, xcb_intern_atom_cookie_t, xcb_generic_error_t**) = nullptr;
    xcb_get_property_cookie_t (*getProperty) (xcb_connection_t*, uint8_t, xcb_window_t, xcb_atom_t, xcb_atom_t, uint32_t, uint32_t) = nullptr;
    xcb_get_property_reply_t* (*getPropertyReply) (xcb_connection_t*, xcb_get_property_cookie_t, xcb_generic_error_t**) = nullptr;
    void* (*getPropertyValue) (const xcb_get_property_reply_t*) = nullptr;
    int (*getPropertyValueLength) (const xcb_get_property_reply_t*) = nullptr;
    xcb_query_tree_cookie_t (*queryTree) (xcb_connection_t*, xcb_window_t) = nullptr;
    xcb_query_tree_reply_t* (*queryTreeReply) (xcb_connection_t*, xcb_query_tree_cookie_t, xcb_generic_error_t**) = nullptr;
    xcb_translate_coordinates_cookie_t (*translateCoordinates) (xcb_connection_t*, xcb_window_t, xcb_window_t, int16_t, int16_t) = nullptr;
    xcb_translate_coordinates_reply_t* (*translateCoordinatesReply) (xcb_connection_t*, xcb_translate_coordinates_cookie_t, xcb_generic_error_t**) = nullptr;
    xcb_get_input_focus_cookie_t (*getInputFocus) (xcb_connection_t*) = nullptr;
    xcb_get_input_focus_reply_t* (*getInputFocusReply) (xcb_connection_t*, xcb_get_input_focus_cookie_t, xcb_generic_error_t**) = nullptr;
    xcb_void_cookie_t (*setInputFocus) (xcb_connection_t*, uint8_t, xcb_window_t, xcb_timestamp_t) = nullptr;
    xcb_query_pointer_cookie_t (*queryPointer) (xcb_connection_t*, xcb_window_t) = nullptr;
    xcb_query_pointer_reply_t* (*queryPointerReply) (xcb_connection_t*, xcb_query_pointer_cookie_t, xcb_generic_error_t**) = nullptr;
    xcb_get_window_attributes_cookie_t (*getWindowAttributes) (xcb_connection_t*, xcb_window_t) = nullptr;
    xcb_get_window_attributes_reply_t* (*getWindowAttributesReply) (xcb_connection_t*, xcb_get_window_attributes_cookie_t, xcb_generic_error_t**) = nullptr;
    xcb_get_geometry_cookie_t (*getGeometry) (xcb_connection_t*, xcb_drawable_t) = nullptr;
    xcb_get_geometry_reply_t* (*getGeometryReply) (xcb_connection_t*, xcb_get_geometry_cookie_t, xcb_generic_error_t**) = nullptr;
    xcb_void_cookie_t (*sendEvent) (xcb_connection_t*, uint8_t, xcb_window_t, uint32_t, const char*) = nullptr;
    xcb_void_cookie_t (*changeWindowAttributes) (xcb_connection_t*, xcb_window_t, uint32_t, const void*) = nullptr;
    xcb_get_keyboard_mapping_cookie_t (*getKeyboardMapping) (xcb_connection_t*, xcb_keycode_t, uint8_t) = nullptr;
    xcb_get_keyboard_mapping_reply_t* (*getKeyboardMappingReply) (xcb_connection_t*, xcb_get_keyboard_mapping_cookie_t, xcb_generic_error_t**) = nullptr;
    xcb_keysym_t* (*getKeyboardMappingKeysyms) (const xcb_get_keyboard_mapping_reply_t*) = nullptr;

private:
    X11Library();

    bool xcbFound = false;
};

} // namespace vantel
