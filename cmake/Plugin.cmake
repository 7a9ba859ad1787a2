# One processor, three formats. The standalone runs our own application class through JUCE's
# custom-standalone hook, because the application object owns the main window.

juce_add_plugin(VAZIRura
    PRODUCT_NAME "VAZIRura"
    COMPANY_NAME "Velto"
    COMPANY_WEBSITE "https://www.velto.example"
    COMPANY_EMAIL "support@velto.example"
    BUNDLE_ID "example.velto.vazirura"
    PLUGIN_MANUFACTURER_CODE Velt
    PLUGIN_CODE Vazi
    FORMATS Standalone VST3 LV2
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS TRUE
    NEEDS_CURL FALSE   # libcurl is loaded at the first web request (JuceShared.cmake)
    NEEDS_WEB_BROWSER FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE
    LV2URI "https://www.velto.example/plugins/vazirura"
    VST3_CATEGORIES Fx Tools)

target_sources(VAZIRura PRIVATE app/entry/PluginEntry.cpp)

# JUCE 7.0.5's LV2 client defines JucePlugin_LV2URI as the bare product name before it reads the
# generated defines, which leaves hosts unable to instantiate the plug-in: define it ourselves.
target_compile_definitions(VAZIRura PUBLIC
    JucePlugin_LV2URI="https://www.velto.example/plugins/vazirura"
    JUCE_USE_CUSTOM_PLUGIN_STANDALONE_APP=1
    JUCE_VST3_CAN_REPLACE_VST2=0)  # no VST2 SDK here, and no VST2 predecessor to replace

target_link_libraries(VAZIRura PRIVATE vaz_gui)

# JUCE 7.0.5 writes the company's mail into the LV2 data exactly as given, where an IRI is due, so
# hosts read it as a file in the bundle. The LV2 build alone gets it as a mailto: address; the VST3
# and standalone builds keep the bare address. The definition reaches this target through the
# shared code's interface, and compile options follow definitions on the command line.
get_target_property(vaz_company_email VAZIRura JUCE_COMPANY_EMAIL)
target_compile_options(VAZIRura_LV2 PRIVATE
    -UJucePlugin_ManufacturerEmail
    "-DJucePlugin_ManufacturerEmail=\"mailto:${vaz_company_email}\"")
