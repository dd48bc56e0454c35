/*
 * Holds the byte strings from which the frame builders put together a printer command. The frame
 * pieces carry the blanks and control bytes around a command, while the names carry their own
 * quotes, so a builder joins prefix, verb and name without adding anything between them. Some
 * strings occur under two constants, and some differ by a few letters but are separate commands.
 * Editing a string changes what the printer receives, whereas renaming a constant does not.
 */
#pragma once
// The text-command vocabulary: every name the pages hand to the text senders, stored exactly as it
// goes on the wire (with its enclosing double quotes, unless it is a frame piece or noted unquoted).
// Names marked "not sent" are kept so the table stays complete; nothing sends them.
#include <QByteArray>
#include <QList>

// Frame pieces.
inline constexpr char kCmd_CRLF[] = "\r\n";
// The hex escape of FS ends at the ampersand because that is no hex digit; a letter from A to F or
// a digit in its place would be read as part of the escape. The blank at the end separates the
// prefix from the verb, and BuildTextFrame adds none.
inline constexpr char kCmd_V1Prefix[] = "\x1B\x1C& V1 ";
// Differs from kCmd_V1Prefix by the missing 1 alone, so the two are easily confused;
// BuildTextFrame uses the other one.
inline constexpr char kCmd_VPrefix[] = "\x1B\x1C& V ";  // not sent
inline constexpr char kCmd_END[] = "END\r\n";           // not sent
// The blank at the end belongs to the verb, because BuildGetValCmd appends the name directly. With
// kCmd_dpi the body becomes getval "dpi"; without the blank, verb and name would run together.
inline constexpr char kCmd_GetvalVerb[] = "getval ";
// BuildSetValCmd appends the name directly here as well, but puts its own blank between name and
// value. Adding one to the end of a name would therefore send two.
inline constexpr char kCmd_SetvalVerb[] = "setval ";

// Function-test page and its dialogs.
inline constexpr char kCmd_calibrate_sensor[] = "\"calibrate_sensor\"";
inline constexpr char kCmd_factory_default[] = "\"factory_default\"";
inline constexpr char kCmd_clr_param_zone[] = "\"clr_param_zone\"";
inline constexpr char kCmd_reset_printer[] = "\"reset_printer\"";
inline constexpr char kCmd_print_test_page[] = "\"print_test_page\"";  // not sent
// The doubled g is part of the string sent to the printer. Changing it in the text would send a
// different command name, not a tidier one.
inline constexpr char kCmd_configguration_page[] = "\"configguration_page\"";
inline constexpr char kCmd_tph_test_page[] = "\"tph_test_page\"";
inline constexpr char kCmd_black_block[] = "\"black_block\"";
inline constexpr char kCmd_dump_text_on[] = "\"dump_text_on\"";
inline constexpr char kCmd_dump_text[] = "\"dump_text\"";  // not sent
inline constexpr char kCmd_graph_sensor[] = "\"graph_sensor\"";
inline constexpr char kCmd_print_last_label[] = "\"print_last_label\"";
// Sent with this spelling, without an e at the end; like the other names it is matched to the wire
// and not to a dictionary.
inline constexpr char kCmd_locat_learn[] = "\"locat_learn\"";
// One constant with three separately quoted words, meant to be passed whole: BuildDoCmd gives do
// "print" "template" "QW5.prn". BuildDoArgsCmd reaches the same bytes from kCmd_print,
// kCmd_template and the bare text QW5.prn, because it quotes its last piece itself.
inline constexpr char kCmd_print_template_QW5[] = "\"print\" \"template\" \"QW5.prn\"";
inline constexpr char kCmd_print_template_KX5[] = "\"print\" \"template\" \"KX5.prn\"";
inline constexpr char kCmd_print_template_KXB5[] = "\"print\" \"template\" \"KXB5.prn\"";
// Two quoted words with the blank between them inside the constant. It fills the name position of
// a builder, so BuildDoArgCmd would put a further argument behind tray.
inline constexpr char kCmd_printer_action_tray[] = "\"printer_action\" \"tray\"";
inline constexpr char kCmd_cutter_test[] = "\"cutter_test\"";
inline constexpr char kCmd_buzzer_test[] = "\"buzzer_test\"";
inline constexpr char kCmd_rec_paper_learn[] = "\"rec_paper_learn\"";
inline constexpr char kCmd_rec_nopaper_learn[] = "\"rec_nopaper_learn\"";
inline constexpr char kCmd_blackmark_learn[] = "\"blackmark_learn\"";
inline constexpr char kCmd_label_learn[] = "\"label_learn\"";
inline constexpr char kCmd_calibration_paper_len[] = "\"calibration_paper_len\"";
inline constexpr char kCmd_calibration_gap_len[] = "\"calibration_gap_len\"";
inline constexpr char kCmd_pressure_calibration[] = "\"pressure_calibration\"";
// Has the same bytes as kCmd_media_sensor further down. If the name on the wire changes, both
// constants have to change, or the test page and the settings would address different names.
inline constexpr char kCmd_media_sensor_test[] = "\"media_sensor\"";  // the copy the test page reads

// Firmware, screen files, downloads, switch to the test program.
inline constexpr char kCmd_enter_ota[] = "\"enter_ota\"";
inline constexpr char kCmd_dfu[] = "\"dfu\"";                          // not sent
inline constexpr char kCmd_update_firmware[] = "\"update_firmware\"";  // not sent
inline constexpr char kCmd_download[] = "\"download\"";
inline constexpr char kCmd_lcd_firmware[] = "\"lcd_firmware\"";
inline constexpr char kCmd_lcd_resources[] = "\"lcd_resources\"";
inline constexpr char kCmd_labeller_firmware[] = "\"labeller_firmware\"";
inline constexpr char kCmd_lcd_logo_download[] = "\"lcd_logo_download\"";
inline constexpr char kCmd_lcd_logo_eraser[] = "\"lcd_logo_eraser\"";
// The second word is lcd_firmfile here, while the name used alone is lcd_firmware. The two are not
// interchangeable, although the resources command below uses the same word in both places.
inline constexpr char kCmd_lcd_update_lcd_firmfile[] = "\"lcd_update\" \"lcd_firmfile\"";
inline constexpr char kCmd_lcd_update_lcd_resources[] = "\"lcd_update\" \"lcd_resources\"";
// Repeats the text of kCmd_lcd_firmware, as the next constant repeats kCmd_lcd_resources. Both
// copies count as entries of the vocabulary, so removing one would alter its length and order.
inline constexpr char kCmd_lcd_firmware2[] = "\"lcd_firmware\"";
inline constexpr char kCmd_lcd_resources2[] = "\"lcd_resources\"";
inline constexpr char kCmd_update_lcd_logo[] = "\"update_lcd_logo\"";
inline constexpr char kCmd_switch_test[] = "\"switch_test\"";
inline constexpr char kCmd_lcd_logo_capacity[] = "\"lcd_logo_capacity\"";
inline constexpr char kCmd_lcd_mcu_ver[] = "\"lcd_mcu_ver\"";  // not sent
inline constexpr char kCmd_lcd_osd_ver[] = "\"lcd_osd_ver\"";  // not sent
inline constexpr char kCmd_pack_length[] = "\"pack_length\"";
inline constexpr char kCmd_file_info[] = "\"file_info\"";

// Printer storage.
inline constexpr char kCmd_delete[] = "\"delete\"";
// Holds the first word alone, for commands whose remaining words are supplied at run time; the
// kCmd_print_template constants already contain the whole phrase.
inline constexpr char kCmd_print[] = "\"print\"";
inline constexpr char kCmd_used_capacity[] = "\"used_capacity\"";
inline constexpr char kCmd_free_capacity[] = "\"free_capacity\"";
// A different name from kCmd_used_capacity, just as remain_capacity differs from free_capacity.
// The strings go out as they stand, so swapping the members of such a pair changes the request.
inline constexpr char kCmd_use_capacity[] = "\"use_capacity\"";
inline constexpr char kCmd_remain_capacity[] = "\"remain_capacity\"";
// Without quotes and without a verb this text has the form BuildRawLine expects, which gives ~!F
// and CR LF. BuildDoCmd would put the prefix and "do " in front of it.
inline constexpr char kCmd_TildeBangF[] = "~!F";  // unquoted
inline constexpr char kCmd_fonts[] = "\"fonts\"";
inline constexpr char kCmd_bitmaps[] = "\"bitmaps\"";
inline constexpr char kCmd_labels[] = "\"labels\"";
inline constexpr char kCmd_autoform[] = "\"autoform\"";
inline constexpr char kCmd_autoform_switch[] = "\"autoform_switch\"";

// Printer information and state.
inline constexpr char kCmd_printer_status[] = "\"printer_status\"";
inline constexpr char kCmd_version[] = "\"version\"";
inline constexpr char kCmd_printer_version[] = "\"printer_version\"";
inline constexpr char kCmd_serial_no[] = "\"serial_no\"";
inline constexpr char kCmd_mileage_reset[] = "\"mileage_reset\"";
// The closing quote marks where the name ends, which keeps "mileage" apart from "mileage_reset"
// and "mileage_surplus" even though it begins both of them.
inline constexpr char kCmd_mileage[] = "\"mileage\"";
inline constexpr char kCmd_cutter_cnt_reset[] = "\"cutter_cnt_reset\"";  // not sent
inline constexpr char kCmd_cutter_cnt[] = "\"cutter_cnt\"";
// The blank lies inside one pair of quotes, so get_counter cut is a single name. This differs from
// kCmd_printer_action_tray, where each word has quotes of its own; splitting it the same way would
// change the bytes sent.
inline constexpr char kCmd_get_counter_cut[] = "\"get_counter cut\"";
inline constexpr char kCmd_get_counter_heat[] = "\"get_counter heat\"";
inline constexpr char kCmd_dpi[] = "\"dpi\"";

// Production-line settings.
inline constexpr char kCmd_lcd_model[] = "\"lcd_model\"";
inline constexpr char kCmd_company[] = "\"company\"";
inline constexpr char kCmd_printer[] = "\"printer\"";
inline constexpr char kCmd_model[] = "\"model\"";
inline constexpr char kCmd_printer_name[] = "\"printer_name\"";
inline constexpr char kCmd_sw_ether[] = "\"sw_ether\"";
inline constexpr char kCmd_sw_com[] = "\"sw_com\"";
// Not the same string as kCmd_sw_ether above or kCmd_ethernet_switch below. A setting written
// under one of these names is not addressed by the other two.
inline constexpr char kCmd_eth_switch[] = "\"eth_switch\"";

// Wi-Fi certificates.
inline constexpr char kCmd_wifi_root_ca[] = "\"wifi_root_ca\"";
inline constexpr char kCmd_wifi_client_cert[] = "\"wifi_client_cert\"";
// SecretCmdNames lists this name without its quotes so that traces mask the value. If the string
// changes here, the entry there has to follow, or the mask no longer finds it.
inline constexpr char kCmd_wifi_client_key[] = "\"wifi_client_key\"";

// Serial port.
inline constexpr char kCmd_com_baud[] = "\"com_baud\"";
inline constexpr char kCmd_com_flow[] = "\"com_flow\"";
inline constexpr char kCmd_com_wordlength[] = "\"com_wordlength\"";
inline constexpr char kCmd_com_stopbits[] = "\"com_stopbits\"";
inline constexpr char kCmd_com_parity[] = "\"com_parity\"";

// Bluetooth.
inline constexpr char kCmd_bt_baud[] = "\"bt_baud\"";  // not sent
inline constexpr char kCmd_bt_name[] = "\"bt_name\"";
inline constexpr char kCmd_bt_pwd[] = "\"bt_pwd\"";
inline constexpr char kCmd_bt_mac[] = "\"bt_mac\"";
inline constexpr char kCmd_bt_simple_pairing[] = "\"bt_simple_pairing\"";
inline constexpr char kCmd_bt_multiconn[] = "\"bt_multiconn\"";
inline constexpr char kCmd_bt_randomaddr[] = "\"bt_randomaddr\"";
// Because the device channel has a copy of its own, editing this string does not change what that
// channel sends; the two have to be kept equal by hand.
inline constexpr char kCmd_bt_svcmask[] = "\"bt_svcmask\"";  // the device channel sends its own copy
inline constexpr char kCmd_bt_switch[] = "\"bt_switch\"";    // the device channel sends its own copy

// Ethernet.
inline constexpr char kCmd_eth_dhcp[] = "\"eth_dhcp\"";
inline constexpr char kCmd_eth_ip[] = "\"eth_ip\"";
inline constexpr char kCmd_eth_mask[] = "\"eth_mask\"";
inline constexpr char kCmd_eth_gateway[] = "\"eth_gateway\"";
inline constexpr char kCmd_eth_mac[] = "\"eth_mac\"";
inline constexpr char kCmd_ethernet_switch[] = "\"ethernet_switch\"";  // the device channel sends its own
inline constexpr char kCmd_eth_ip_v6[] = "\"eth_ip_v6\"";
inline constexpr char kCmd_eth_subnet_length_v6[] = "\"eth_subnet_length_v6\"";
inline constexpr char kCmd_eth_gateway_v6[] = "\"eth_gateway_v6\"";

// Wi-Fi.
inline constexpr char kCmd_wlan_ssid[] = "\"wlan_ssid\"";
inline constexpr char kCmd_wlan_encry[] = "\"wlan_encry\"";  // not sent
inline constexpr char kCmd_wlan_key[] = "\"wlan_key\"";
inline constexpr char kCmd_wlan_dhcp[] = "\"wlan_dhcp\"";
inline constexpr char kCmd_wlan_ip[] = "\"wlan_ip\"";
inline constexpr char kCmd_wlan_mask[] = "\"wlan_mask\"";
inline constexpr char kCmd_wlan_gateway[] = "\"wlan_gateway\"";
inline constexpr char kCmd_wlan_mac[] = "\"wlan_mac\"";
inline constexpr char kCmd_get_wlan_mac[] = "\"get_wlan_mac\"";  // not sent
inline constexpr char kCmd_wlan_mod[] = "\"wlan_mod\"";
inline constexpr char kCmd_wlan_switch[] = "\"wlan_switch\"";

// Printer clock.
inline constexpr char kCmd_timestamp[] = "\"timestamp\"";
// Each part of the clock has its own name, so setting a full date and time through these names
// takes several setval frames, not one. The timestamp above is a separate single name.
inline constexpr char kCmd_year[] = "\"year\"";
inline constexpr char kCmd_month[] = "\"month\"";
inline constexpr char kCmd_date[] = "\"date\"";
inline constexpr char kCmd_hour[] = "\"hour\"";
inline constexpr char kCmd_minute[] = "\"minute\"";
inline constexpr char kCmd_second[] = "\"second\"";
inline constexpr char kCmd_time_zone[] = "\"time_zone\"";

// Print settings.
inline constexpr char kCmd_dpl[] = "\"dpl\"";  // not sent
inline constexpr char kCmd_heat_adj[] = "\"heat_adj\"";
inline constexpr char kCmd_density[] = "\"density\"";
inline constexpr char kCmd_speed[] = "\"speed\"";
inline constexpr char kCmd_sw_ribbon[] = "\"sw_ribbon\"";
inline constexpr char kCmd_sw_cutter[] = "\"sw_cutter\"";            // not sent
inline constexpr char kCmd_sw_peeloff[] = "\"sw_peeloff\"";          // not sent
inline constexpr char kCmd_pwm[] = "\"pwm\"";                        // not sent
inline constexpr char kCmd_dis_of_tearoff[] = "\"dis_of_tearoff\"";  // not sent
inline constexpr char kCmd_dis_of_thermal[] = "\"dis_of_thermal\"";  // not sent
inline constexpr char kCmd_lcd_language[] = "\"lcd_language\"";      // not sent
// Although marked as not sent, the name is also listed in SecretCmdNames, so a frame carrying it
// is still masked in a dump. Keep both spellings in step.
inline constexpr char kCmd_lcd_pwd[] = "\"lcd_pwd\"";                // not sent
inline constexpr char kCmd_darkness[] = "\"darkness\"";              // not sent
inline constexpr char kCmd_print_speed[] = "\"print_speed\"";        // not sent
inline constexpr char kCmd_label_width[] = "\"label_width\"";
inline constexpr char kCmd_control_codes[] = "\"control_codes\"";
inline constexpr char kCmd_column_offset[] = "\"column_offset\"";
inline constexpr char kCmd_row_offset[] = "\"row_offset\"";
inline constexpr char kCmd_soh_code[] = "\"soh_code\"";
inline constexpr char kCmd_stx_code[] = "\"stx_code\"";
// A raw CR cannot be the value of this or any other name, since IsCmdPieceClean refuses the byte
// that would end the frame.
inline constexpr char kCmd_cr_code[] = "\"cr_code\"";
inline constexpr char kCmd_cntby_code[] = "\"cntby_code\"";
inline constexpr char kCmd_control_prefix[] = "\"control_prefix\"";
inline constexpr char kCmd_format_prefix[] = "\"format_prefix\"";
inline constexpr char kCmd_delimiter_char[] = "\"delimiter_char\"";
inline constexpr char kCmd_label_top[] = "\"label_top\"";          // not sent
inline constexpr char kCmd_left_position[] = "\"left_position\"";  // not sent
inline constexpr char kCmd_print_width[] = "\"print_width\"";
inline constexpr char kCmd_buzzer[] = "\"buzzer\"";
inline constexpr char kCmd_ppl[] = "\"ppl\"";
inline constexpr char kCmd_unit[] = "\"unit\"";  // not sent
inline constexpr char kCmd_media_sensor[] = "\"media_sensor\"";
inline constexpr char kCmd_paper_width[] = "\"paper_width\"";  // the device channel sends its own copy
inline constexpr char kCmd_paper_height[] = "\"paper_height\"";
inline constexpr char kCmd_reference_x[] = "\"reference_x\"";  // not sent
inline constexpr char kCmd_reference_y[] = "\"reference_y\"";  // not sent
inline constexpr char kCmd_offset[] = "\"offset\"";            // not sent
inline constexpr char kCmd_shift_x[] = "\"shift_x\"";          // not sent
inline constexpr char kCmd_shift_y[] = "\"shift_y\"";          // not sent
inline constexpr char kCmd_code_page[] = "\"code_page\"";
inline constexpr char kCmd_country_code[] = "\"country_code\"";  // not sent
inline constexpr char kCmd_cut_no_rewind[] = "\"cut_no_rewind\"";
inline constexpr char kCmd_print_height[] = "\"print_height\"";
inline constexpr char kCmd_learned_paper_cnt[] = "\"learned_paper_cnt\"";
inline constexpr char kCmd_mileage_surplus[] = "\"mileage_surplus\"";
inline constexpr char kCmd_sns_tph[] = "\"sns_tph\"";               // not sent
// Same bytes as kCmd_column_offset, so both constants address one printer setting and a value
// written through either replaces the other's.
inline constexpr char kCmd_column_offset2[] = "\"column_offset\"";  // the copy of the second group
inline constexpr char kCmd_max_length[] = "\"max_length\"";
inline constexpr char kCmd_print_mode[] = "\"print_mode\"";
inline constexpr char kCmd_cut_piece[] = "\"cut_piece\"";  // not sent
inline constexpr char kCmd_direction[] = "\"direction\"";  // not sent
inline constexpr char kCmd_mirron[] = "\"mirron\"";        // not sent
inline constexpr char kCmd_reprint_after_error[] = "\"reprint_after_error\"";
inline constexpr char kCmd_media_power_up[] = "\"media_power_up\"";
inline constexpr char kCmd_head_close[] = "\"head_close\"";
inline constexpr char kCmd_tear_off[] = "\"tear_off\"";
inline constexpr char kCmd_sensor_select[] = "\"sensor_select\"";

// Template print offsets.
inline constexpr char kCmd_template_offset[] = "\"template_offset\"";
// The bare word, also contained in the kCmd_print_template phrases. Used as the second piece of
// BuildDoArgsCmd it keeps its own quotes, since that builder quotes just the third.
inline constexpr char kCmd_template[] = "\"template\"";

// The whole vocabulary in table order (188 entries, second copies included).
const QList<QByteArray>& TextCmdVocabulary();
