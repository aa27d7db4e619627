<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name></name>
    <message id="default-assay-name">
        <source>Assay Report</source>
        <translation>检测报告</translation>
    </message>
    <message id="plate-overview">
        <source>Plate Overview</source>
        <translation>板概览</translation>
    </message>
    <message id="enabled">
        <source>Enabled</source>
        <translation>已启用</translation>
    </message>
    <message id="device-error-additional-information">
        <source>Additional Information</source>
        <translation>附加信息</translation>
    </message>
    <message id="device-error-reader-code">
        <source>The reader reported error %1.</source>
        <translation>设备报告了错误 %1。</translation>
    </message>
    <message id="device-initialization-failed">
        <source>Device Initialization Failed</source>
        <translation>设备初始化失败</translation>
    </message>
    <message id="device-readout-failed">
        <source>Readout Failed</source>
        <translation>读数失败</translation>
    </message>
    <message id="device-reinitialization-failed">
        <source>Device Re-initialization Failed</source>
        <translation>设备重新初始化失败</translation>
    </message>
    <message id="device-not-present">
        <source>No Device Connected</source>
        <translation>未连接设备</translation>
    </message>
    <message id="device-not-present-mitigation">
        <source>Please connect a device to continue.</source>
        <translation>请连接设备以继续。</translation>
    </message>
    <message id="device-serial">
        <source>Serial No.</source>
        <translation>序列号</translation>
    </message>
    <message id="device-internal-temperature">
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message id="measurement-started">
        <source>Measurement started at</source>
        <translation>测量开始于</translation>
    </message>
    <message id="measurement-finished">
        <source>Measurement finished at</source>
        <translation>测量结束于</translation>
    </message>
    <message id="integration-time">
        <source>Integration Time</source>
        <translation>积分时间</translation>
    </message>
    <message id="integration-preset">
        <source>Integration Mode</source>
        <translation>积分模式</translation>
    </message>
    <message id="integration-preset-rapid">
        <source>Rapid</source>
        <translation>快速</translation>
    </message>
    <message id="integration-preset-sensitive">
        <source>Sensitive</source>
        <translation>灵敏</translation>
    </message>
    <message id="integration-time-ultra-sensitive">
        <source>Ultra-sensitive</source>
        <translation>超灵敏</translation>
    </message>
    <message id="protocol-header-logo-refused">
        <source>%1 is not an image file that can be used as a logo. The logo was not changed.</source>
        <translation>%1 不是可用作徽标的图像文件。徽标未更改。</translation>
    </message>
    <message id="protocol-header-logo-too-large">
        <source>%1 is too large to be used as a logo: it has %2 × %3 pixels, and a picture may have at most %4 megapixels, such as %5 × %5 pixels. The logo was not changed.</source>
        <translation>%1 太大，无法用作徽标：它有 %2 × %3 像素，图片最多可有 %4 百万像素，例如 %5 × %5 像素。徽标未更改。</translation>
    </message>
    <message id="readout-orientation">
        <source>Readout Orientation</source>
        <translation>读数方向</translation>
    </message>
    <message id="readout-orientation-top">
        <source>Top</source>
        <translation>顶部</translation>
    </message>
    <message id="readout-orientation-bottom">
        <source>Bottom</source>
        <translation>底部</translation>
    </message>
    <message id="signal-wavelength">
        <source>Sample Wavelength (nm)</source>
        <translation>样品波长 (nm)</translation>
    </message>
    <message id="reference-wavelength">
        <source>Reference Wavelength (nm)</source>
        <translation>参考波长 (nm)</translation>
    </message>
    <message id="workflow-enable-rapid-measurements">
        <source>Rapid Measurement</source>
        <translation>快速测量</translation>
    </message>
    <message id="no-wells-selected">
        <source>No Wells Assigned to Plate</source>
        <translation>未向板分配孔</translation>
    </message>
    <message id="no-wells-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and configure the desired plate layout.</source>
        <translation>请返回 &lt;b&gt;准备&lt;/b&gt; 并配置所需的板布局。</translation>
    </message>
    <message id="no-signal-wavelength-selected">
        <source>No Signal Wavelength Selected</source>
        <translation>未选择信号波长</translation>
    </message>
    <message id="no-signal-wavelength-selected-mitigation">
        <source>Please go back to &lt;b&gt;Setup&lt;/b&gt; and select a signal wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>请返回 &lt;b&gt;准备&lt;/b&gt;，在 &lt;b&gt;读数设置&lt;/b&gt; 部分选择信号波长。</translation>
    </message>
    <message id="unavailable-wavelength-selected">
        <source>Unavailable Wavelength Selected</source>
        <translation>所选波长不可用</translation>
    </message>
    <message id="unavailable-wavelength-selected-mitigation">
        <source>The connected device does not provide the selected wavelength. Please connect a different device or go back to &lt;b&gt;Setup&lt;/b&gt; and select an available wavelength in the &lt;b&gt;Workflow Parameters&lt;/b&gt; section.</source>
        <translation>所连接的设备不提供所选波长。请连接其他设备，或返回 &lt;b&gt;准备&lt;/b&gt;，在 &lt;b&gt;读数设置&lt;/b&gt; 部分选择可用的波长。</translation>
    </message>
    <message id="measure-step-error-wrong-device">
        <source>Different device</source>
        <translation>不同的设备</translation>
    </message>
    <message id="measure-step-error-wrong-device-detail">
        <source>A different device has been detected. Please reconnect the device with which the measurement was started or abort the measurement. Expected: %1, Connected: %2</source>
        <translation>检测到其他设备。请重新连接开始测量时使用的设备，或中止测量。预期：%1，已连接：%2</translation>
    </message>
    <message id="measure-step-info-devicereinitializing">
        <source>The device is re-initializing.</source>
        <translation>设备正在重新初始化。</translation>
    </message>
    <message id="k96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>正在读数，请稍候。</translation>
    </message>
    <message id="o96-step-info-reading-in-progress">
        <source>The readout is in progress. Please wait.</source>
        <translation>正在读数，请稍候。</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled">
        <source>The device is lying on its side. Please turn it upright to continue.</source>
        <translation>设备侧放着。请将其竖直放置以继续。</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-upside-down">
        <source>The device is lying on its side. Please turn it upside down to continue.</source>
        <translation>设备侧放着。请将其倒置以继续。</translation>
    </message>
    <message id="k96-step-info-device-orientation-unsettled-either-side">
        <source>The device is lying on its side. Please turn it upright or upside down to continue.</source>
        <translation>设备侧放着。请将其竖直放置或倒置以继续。</translation>
    </message>
    <message id="k96-step-info-device-orientation-mismatch">
        <source>Please make sure the physical device orientation matches the orientation configured in &lt;b&gt;Setup&lt;/b&gt;.</source>
        <translation>请确保设备的实际方向与 &lt;b&gt;准备&lt;/b&gt; 中设置的方向一致。</translation>
    </message>
    <message id="k96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>请将微孔板放入设备。请确保设备部件已正确对齐。</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>请放入微孔板并关闭设备以开始读数。请确保设备部件已正确对齐。</translation>
    </message>
    <message id="k96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>请打开设备以继续下一次测量。</translation>
    </message>
    <message id="o96auto-step-info-insert-plate">
        <source>Please insert the microplate into the device. Ensure that the device parts are properly aligned.</source>
        <translation>请将微孔板放入设备。请确保设备部件已正确对齐。</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate and close the device to start the readout. Ensure that the device parts are properly aligned.</source>
        <translation>请放入微孔板并关闭设备以开始读数。请确保设备部件已正确对齐。</translation>
    </message>
    <message id="o96auto-step-info-insert-plate-remove-plate">
        <source>Please open the device to continue with the next measurement.</source>
        <translation>请打开设备以继续下一次测量。</translation>
    </message>
    <message id="o96-step-info-insert-plate">
        <source>Please insert the microplate into the slot. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>请将微孔板插入插槽。请确保插槽底面的箭头完全可见。</translation>
    </message>
    <message id="o96-step-info-insert-plate-auto-measure">
        <source>Please insert the microplate into the slot to start the readout. Ensure that the arrow on the underside of the slot is completely visible.</source>
        <translation>请将微孔板插入插槽以开始读数。请确保插槽底面的箭头完全可见。</translation>
    </message>
    <message id="o96-step-info-insert-plate-remove-plate">
        <source>Please remove microplate from the slot to continue with the next measurement.</source>
        <translation>请从插槽中取出微孔板，以继续下一次测量。</translation>
    </message>
    <message id="o96-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not insert anything into the slot.</source>
        <translation>正在初始化。请勿向插槽中插入任何物品。</translation>
    </message>
    <message id="o96auto-step-info-intialization-in-progress">
        <source>Initialization in progress. Please do not open the device.</source>
        <translation>正在初始化。请勿打开设备。</translation>
    </message>
    <message id="custom-label-default-name">
        <source>Label %1</source>
        <translation>标签 %1</translation>
    </message>
</context>
</TS>
