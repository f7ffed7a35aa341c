/*
 * Builds the sample capabilities and configuration that the conf tests share. Each part is filled
 * as a local, passed by address to its owner's setter, and the owner is returned in a unique_ptr;
 * the capabilities tests check that setters keep their own copies, so the locals may go out of
 * scope on return. The configuration picks the source, size, mode and custom items that the
 * capabilities offer.
 */
#include "conf_fixture.h"

std::unique_ptr<ZT_Std_Plotter_Capabilities> make_sample_capabilities() {
    auto caps = std::make_unique<ZT_Std_Plotter_Capabilities>();

    ZT_Media_Capabilities media;
    media.add_media_source(u"P0");
    media.add_media_source(u"P1");
    media.add_media_description({u"metric", true});
    media.add_media_description({u"pixels", false});
    media.add_media_size({u"A4_Roll_Paper_Portrait", u"metric", {0, 210, 0, 297}});
    media.add_media_size({u"A1_Roll_Paper_Landscape", u"metric", {0, 841, 0, 594}});
    caps->set_media_capabilities(&media);

    ZT_ResColorMem_Capabilities rcm;
    rcm.add_entry({u"colour", ZT_Color_System_RGB_32, 256, {{360, 360}, {720, 720}}});
    rcm.add_entry({u"grey", ZT_Color_System_Indexed_8, -256, {{360, 360}, {720, 720}}});
    caps->set_res_color_mem_capabilities(&rcm);

    ZT_Custom_Capabilities custom;
    custom.offer_item(u"Device_ID", ZT_Std_Long_Custom_Data(0));
    custom.offer_item(u"RASTER_ChangeColor", ZT_Std_Boolean_Custom_Data(false));
    custom.offer_item(u"Name", ZT_Std_String_Custom_Data(u"none"));
    caps->set_custom_capabilities(&custom);

    // An empty IO part; phys_pen, raster, linetype and init_term stay unset so that clones can be
    // checked on missing parts.
    const ZT_Plotter_IO_Capabilities io;
    caps->set_io_capabilities(&io);
    return caps;
}

std::unique_ptr<ZT_Std_Plotter_Configuration> make_sample_configuration() {
    auto cfg = std::make_unique<ZT_Std_Plotter_Configuration>();

    ZT_Media_Configuration media;
    media.set_media_source(u"P1");
    media.set_media_size(u"A1_Roll_Paper_Landscape");
    media.set_copies(2);
    media.set_printable_bounds({1, 840, 2, 593});
    const ZT_Media_Option_Settings options(5);
    media.set_option_settings(&options);
    cfg->set_media_configuration(&media);

    ZT_ResColorMem_Configuration rcm;
    rcm.select({u"grey", ZT_Color_System_Indexed_8, -256, {{360, 360}, {720, 720}}}, 1);
    cfg->set_res_color_mem_configuration(&rcm);

    ZT_Custom_Configurations custom;
    // The same three item names the capabilities offer, each given a value other than the one
    // offered there.
    custom.set_item(u"Device_ID", ZT_Std_Long_Custom_Data(2));
    custom.set_item(u"RASTER_ChangeColor", ZT_Std_Boolean_Custom_Data(true));
    custom.set_item(u"Name", ZT_Std_String_Custom_Data(u"plot"));
    cfg->set_custom_configuration(&custom);
    return cfg;
}
