/*
 * Declares the importer part of the plug-in's operation table: importer_interface extends
 * plugin_interface with 200 virtual operations whose declaration order fixes their table slots, so
 * the host reaches each one by position. Only get_file_extension and do_import are pure virtual,
 * and importer_component supplies both from its deliverable's constants while overriding none of
 * the others. Seven returns_* operations give every importer the same fixed answers, and positions
 * 214 to 404 all call raise_reserved_operation and are marked [[noreturn]]. Inserting, deleting or
 * reordering a declaration moves every later slot, so the host would then call the wrong function.
 */
#pragma once
#include "framework/plugin_interface.h"
#include "host/scene_builder_interface.h"
#include "host/source_stream_interface.h"

namespace terrain {

// Positions 205 to 404: the operations of an importer plug-in, one per line in the order
// of the host's table (framework/operation_table.txt); the binary contract of
// plugin_interface holds for them too.
//
// get_file_extension: the extension of the files the importer reads, without the dot, as
// a string that lives as long as the library; abstract.
// do_import: imports one file: reads it from `stream` and creates its shapes in `scene`;
// abstract. Nothing may leave it by exception.
struct importer_interface : plugin_interface {
    // clang-format off
    // BEGIN positions 205-404: written by scripts/generate-operation-tables
    virtual std::uint32_t TERRAIN_THISCALL returns_one_205(ignored) { return 1; }
    // The number in each generated name is its position: returns_spaces_206 is position 206, the
    // second after returns_one_205. It returns the same 32-bit constant on every call without
    // reading its two arguments, and every deliverable reports it, since importer_component does
    // not override it.
    virtual std::uint32_t TERRAIN_THISCALL returns_spaces_206(ignored, ignored) { return 0x20202020; }
    // Answers 0 whatever its arguments. An importer that needs another answer should override it
    // in the derived component rather than change it here, because this block is generated.
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_207(ignored, ignored) { return 0; }
    // Takes one argument where returns_zero_207 takes two, and that count is part of each slot's
    // contract. Under a callee-cleans convention such as thiscall, the function pops its own
    // arguments, so a mismatch would leave the caller's stack unbalanced.
    virtual std::uint32_t TERRAIN_THISCALL returns_one_208(ignored) { return 1; }
    // importer_component answers with deliverable.extension, an object with static storage, which
    // meets the lifetime rule above. Only the pointer is handed back, with no copy made here.
    virtual const char* TERRAIN_THISCALL get_file_extension(ignored, ignored) = 0;
    // Position 210 follows get_file_extension at 209. The pure virtuals sit among the defaults at
    // their host positions instead of being grouped, so moving them would shift both the abstract
    // slots and the default ones.
    virtual std::uint32_t TERRAIN_THISCALL returns_zero_210(ignored, ignored) { return 0; }
    // Declared bool, unlike the uint32_t defaults around it. The return type belongs to the slot's
    // binary contract just as the parameter count does.
    virtual bool TERRAIN_THISCALL returns_true_211(ignored) { return true; }
    // importer_component forwards this to run_import, which is noexcept, so an exception reaching
    // that boundary calls std::terminate instead of unwinding into the host's frames. On 32-bit
    // Windows, a host failure inside a guarded call arrives earlier as host_call_failed, where
    // import code can handle it. The second and fourth parameters are unused.
    virtual void TERRAIN_THISCALL do_import(scene_builder_interface* scene, ignored, source_stream_interface* stream, ignored) = 0;
    // The last operation in the block that answers a value; from the next position through 404,
    // every operation is reserved.
    virtual bool TERRAIN_THISCALL returns_true_213(ignored) { return true; }
    // Each of the 191 reserved operations takes one ignored argument and is [[noreturn]], so a
    // host call to any of them never comes back normally. Returning from a [[noreturn]] function
    // is undefined behaviour, so whatever raise_reserved_operation does must not end in a return.
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_214(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_215(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_216(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_217(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_218(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_219(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_220(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_221(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_222(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_223(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_224(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_225(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_226(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_227(ignored) { raise_reserved_operation(); }
    // With 4-byte table entries on the 32-bit host, reserved_228 lies (228 - 205) × 4 = 92 bytes
    // past the entry of returns_one_205. One declaration added anywhere before it would move it to
    // 96, and every later slot would move the same way.
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_228(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_229(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_230(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_231(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_232(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_233(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_234(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_235(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_236(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_237(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_238(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_239(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_240(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_241(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_242(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_243(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_244(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_245(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_246(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_247(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_248(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_249(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_250(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_251(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_252(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_253(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_254(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_255(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_256(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_257(ignored) { raise_reserved_operation(); }
    // No deliverable changes this, because importer_component does not override it. A deliverable
    // that needs position 258 would override it in importer_component, where the override keyword
    // makes the compiler check the signature against this declaration.
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_258(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_259(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_260(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_261(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_262(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_263(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_264(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_265(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_266(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_267(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_268(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_269(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_270(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_271(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_272(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_273(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_274(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_275(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_276(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_277(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_278(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_279(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_280(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_281(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_282(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_283(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_284(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_285(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_286(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_287(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_288(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_289(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_290(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_291(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_292(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_293(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_294(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_295(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_296(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_297(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_298(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_299(ignored) { raise_reserved_operation(); }
    // reserved_300 is the 96th operation of the block and the 87th reserved one: 300 - 205 + 1 =
    // 96 and 300 - 214 + 1 = 87.
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_300(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_301(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_302(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_303(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_304(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_305(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_306(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_307(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_308(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_309(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_310(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_311(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_312(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_313(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_314(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_315(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_316(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_317(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_318(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_319(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_320(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_321(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_322(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_323(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_324(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_325(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_326(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_327(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_328(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_329(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_330(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_331(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_332(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_333(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_334(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_335(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_336(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_337(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_338(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_339(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_340(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_341(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_342(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_343(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_344(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_345(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_346(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_347(ignored) { raise_reserved_operation(); }
    // Giving every reserved operation a body instead of = 0 keeps importer_component concrete, so
    // it can be instantiated while overriding only the two abstract operations. It also leaves a
    // callable function in each of the host's slots from 214 to 404.
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_348(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_349(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_350(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_351(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_352(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_353(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_354(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_355(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_356(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_357(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_358(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_359(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_360(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_361(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_362(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_363(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_364(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_365(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_366(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_367(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_368(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_369(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_370(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_371(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_372(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_373(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_374(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_375(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_376(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_377(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_378(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_379(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_380(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_381(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_382(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_383(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_384(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_385(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_386(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_387(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_388(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_389(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_390(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_391(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_392(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_393(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_394(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_395(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_396(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_397(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_398(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_399(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_400(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_401(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_402(ignored) { raise_reserved_operation(); }
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_403(ignored) { raise_reserved_operation(); }
    // Position 404 ends the table declared here. importer_component only overrides and adds no
    // virtual function of its own, so a deliverable's table also has no operation slot after this
    // one.
    [[noreturn]] virtual void TERRAIN_THISCALL reserved_404(ignored) { raise_reserved_operation(); }
    // END positions 205-404
    // clang-format on
};

}  // namespace terrain
