-- Loads the installed plug-in in Ardour 7 without its window: an audio track gets Tolvar as LV2 (by
-- its URI) and as VST3 (by the class ID of JUCE's wrapper), the session is saved, closed and loaded
-- again, and the plug-ins it holds then are printed. Needs Debian's ardour and the package installed,
-- and Ardour's VST3 cache, which its scanner writes:
--   LD_LIBRARY_PATH=/usr/lib/ardour7 xvfb-run -a /usr/lib/ardour7/ardour-vst3-scanner -f /usr/lib/vst3/Tolvar.vst3
--   ardour7-lua tools/ardour-check.lua /tmp/tolvar-ardour-session
local folder = arg and arg[1] or "/tmp/tolvar-ardour-session"
AudioEngine:set_backend ("None (Dummy)", "", "")
local s = create_session (folder, "sess", 48000)
local tracks = Session:new_audio_track (2, 2, nil, 1, "Bass", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
local route = tracks:front ():to_route ()
for _, spec in ipairs ({ { "https://orvane.audio/plugins/tolvar", ARDOUR.PluginType.LV2 }, { "ABCDEF019182FAEB4F72766E546C7672", ARDOUR.PluginType.VST3 } }) do
  local p = ARDOUR.LuaAPI.new_plugin (Session, spec[1], spec[2], "")
  if p:isnil () then
    print ("NOT LOADED", spec[1])
  else
    route:add_processor_by_index (p, 0, nil, true)
    local pl = p:to_plugininsert ():plugin (0)
    local controls = {}
    for i = 0, pl:parameter_count () - 1 do
      if pl:parameter_is_input (i) and pl:parameter_is_control (i) then controls[#controls + 1] = pl:parameter_label (i) end
    end
    print ("loaded", spec[1], "name", pl:name (), "maker", pl:maker (), "input controls:", table.concat (controls, ", "))
  end
end
Session:save_state ("", false, false, false, false, false)
close_session ()
load_session (folder, "sess")
for r in Session:get_routes ():iter () do
  local i = 0
  while true do
    local proc = r:nth_plugin (i)
    if proc:isnil () then break end
    print ("reloaded", r:name (), proc:display_name ())
    i = i + 1
  end
end
close_session ()
